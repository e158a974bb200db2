#pragma once

#include <array>

namespace kvt {

template <int Degree, typename Scalar> class Polynomial;

/// A cubic in one variable, p(t) = a0 + a1 t + a2 t^2 + a3 t^3, coefficients lowest degree first.
template <typename Scalar> class Polynomial<3, Scalar> {
public:
  Polynomial() = default;
  explicit Polynomial(const std::array<Scalar, 4>& i_coefficients) : m_coefficients(i_coefficients) {}

  const std::array<Scalar, 4>& GetCoefficients() const { return m_coefficients; }
  Scalar operator[](int i_power) const { return m_coefficients[i_power]; }

  Scalar operator()(Scalar i_t) const {
    return ((m_coefficients[3] * i_t + m_coefficients[2]) * i_t + m_coefficients[1]) * i_t +
           m_coefficients[0];
  }

private:
  std::array<Scalar, 4> m_coefficients{};
};

} // namespace kvt
