// Makes one visitor for std::visit out of a lambda for each alternative.
#pragma once

namespace kalvero {

template <typename... Lambdas>
struct Overloaded : Lambdas... {
    using Lambdas::operator()...;
};
// C++20 deduces this by itself; clang 14 and clang-tidy's parser still need to be told.
template <typename... Lambdas>
Overloaded(Lambdas...) -> Overloaded<Lambdas...>;

} // namespace kalvero
