// Makes one visitor for std::visit out of a lambda for each alternative.
#pragma once

namespace kalvero {

template <typename... Lambdas>
struct Overloaded : Lambdas... {
    using Lambdas::operator()...;
};

// Clang 14 does not deduce the arguments of an aggregate's template by itself.
template <typename... Lambdas>
Overloaded(Lambdas...) -> Overloaded<Lambdas...>;

} // namespace kalvero
