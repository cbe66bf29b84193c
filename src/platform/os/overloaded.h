// Makes one visitor for std::visit out of a lambda for each alternative.
#pragma once

namespace kalvero {

template <typename... Lambdas>
struct Overloaded : Lambdas... {
    using Lambdas::operator()...;
};

} // namespace kalvero
