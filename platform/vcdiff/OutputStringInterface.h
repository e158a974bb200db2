#pragma once
// Where the encoder and decoder append their output: any byte sink that can append, report and reset
// its size. OutputString adapts a std::string-like container.

#include <cstddef>

namespace open_vcdiff
{

class OutputStringInterface
{
public:
    virtual ~OutputStringInterface() = default;

    virtual OutputStringInterface& append(const char* ip_bytes, std::size_t i_count) = 0;
    virtual void clear() = 0;
    virtual void push_back(char i_byte) = 0;
    virtual void ReserveAdditionalBytes(std::size_t i_count) = 0;
    virtual std::size_t size() const = 0;
};

template <class ByteString> class OutputString : public OutputStringInterface
{
public:
    // The string is lent and must outlive the adapter.
    explicit OutputString(ByteString* ip_string) : m_string(ip_string) {}

    OutputStringInterface& append(const char* ip_bytes, std::size_t i_count) override
    {
        m_string->append(ip_bytes, i_count);
        return *this;
    }
    void clear() override { m_string->clear(); }
    void push_back(char i_byte) override { m_string->push_back(i_byte); }
    void ReserveAdditionalBytes(std::size_t i_count) override
    {
        m_string->reserve(m_string->size() + i_count);
    }
    std::size_t size() const override { return m_string->size(); }

private:
    ByteString* m_string;
};

} // namespace open_vcdiff
