// Makes one visitor for std::visit out of a lambda for each alternative.
#pragma once

namespace kalvero {

template <typename... Lambdas>
struct Overloaded : Lambdas... {
    using Lambdas::operator()...;
};
// C++20 deduces this by itself; clang-tidy's parser still needs to be told.
template <typename... Lambdas>
Overloaded(Lambdas...) -> Overloaded<Lambdas...>;

// Clang 14 does not deduce the arguments of an aggregate's template by itself.
template <typename... Lambdas>
Overloaded(Lambdas...) -> Overloaded<Lambdas...>;

} // namespace kalvero
