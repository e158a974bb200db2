#pragma once
// The host of a URL's authority: a name, an IPv4 address or an IPv6 address, each writing itself as text.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace KTV
{

class Host
{
public:
    class Hostname;
    class IPv4Address;
    class IPv6Address;

    virtual ~Host() = default;

    // The host as text: a name unchanged, an IPv4 address in dotted decimal, an IPv6 address in
    // brackets with its longest run of two or more zero groups written "::".
    virtual std::string toString() const = 0;

    // The kind is chosen by whole-text match: "[0-9]+\.[0-9]+\.[0-9]+\.[0-9]+" gives an IPv4
    // address, "\[[0-9a-zA-Z:]+\]" an IPv6 address, anything else a name. A part that is no number
    // throws std::invalid_argument; an IPv4 part above 255 or an IPv6 group above ffff throws
    // std::out_of_range.
    static std::unique_ptr<Host> parse(const std::string& text);
};

class Host::Hostname : public Host
{
public:
    explicit Hostname(std::string name) : m_name(std::move(name)) {}
    std::string toString() const override { return m_name; }

private:
    std::string m_name;
};

class Host::IPv4Address : public Host
{
public:
    explicit IPv4Address(const std::string& text);
    std::string toString() const override;
    const std::array<std::uint8_t, 4>& bytes() const { return m_bytes; }

private:
    std::array<std::uint8_t, 4> m_bytes{};
};

class Host::IPv6Address : public Host
{
public:
    // With or without the surrounding brackets.
    explicit IPv6Address(const std::string& text);
    std::string toString() const override;
    const std::array<std::uint16_t, 8>& groups() const { return m_groups; }

private:
    std::array<std::uint16_t, 8> m_groups{};
};

} // namespace KTV
