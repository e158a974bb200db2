#pragma once
// VCDIFF (RFC 3284) delta coding as standard streams. The encoding stream writes the delta of the bytes
// written to it against a reference: the file header at creation, then one window per flush (at most
// 64 KiB, the buffer size). The decoding stream rebuilds the bytes from a delta and the same reference;
// a corrupt or truncated delta, or one that does not fit the reference, makes it fail (badbit).
//
// The pointer overloads read the caller's reference for as long as the returned stream lives; the
// vector overloads keep their own copy. Lent streams must outlive the result; handed-over streams are
// deleted with it.

#include "kvtutility/BufferStream.h"
#include "kvtutility/kvtutility_export.h"

#include <cstddef>
#include <istream>
#include <memory>
#include <ostream>
#include <vector>

namespace kvt {

// Throws std::invalid_argument "delta output stream cannot be nullptr", "delta output stream is bad",
// "reference data cannot be nullptr" (null reference with a non-zero size), and std::runtime_error
// "Failed to initialize openvcdiff HashDictionary" (reference of 2 GiB or more).
KVTUTILITY_EXPORT OutputBufferStream CreateVCDiffEncodingStream(std::ostream& ip_delta_output,
                                                                const char* ip_reference,
                                                                std::size_t i_reference_size);
KVTUTILITY_EXPORT OutputBufferStream CreateVCDiffEncodingStream(std::ostream& ip_delta_output,
                                                                std::vector<char> i_reference);
KVTUTILITY_EXPORT OutputBufferStream CreateVCDiffEncodingStream(std::unique_ptr<std::ostream> ip_delta_output,
                                                                const char* ip_reference,
                                                                std::size_t i_reference_size);
KVTUTILITY_EXPORT OutputBufferStream CreateVCDiffEncodingStream(std::unique_ptr<std::ostream> ip_delta_output,
                                                                std::vector<char> i_reference);

// Throws std::invalid_argument "ip_delta_input cannot be nullptr", "delta input stream is bad",
// "ip_reference cannot be nullptr unless i_reference_size is zero".
KVTUTILITY_EXPORT InputBufferStream CreateVCDiffDecodingStream(std::istream& ip_delta_input,
                                                               const char* ip_reference,
                                                               std::size_t i_reference_size);
KVTUTILITY_EXPORT InputBufferStream CreateVCDiffDecodingStream(std::istream& ip_delta_input,
                                                               std::vector<char> i_reference);
KVTUTILITY_EXPORT InputBufferStream CreateVCDiffDecodingStream(std::unique_ptr<std::istream> ip_delta_input,
                                                               const char* ip_reference,
                                                               std::size_t i_reference_size);
KVTUTILITY_EXPORT InputBufferStream CreateVCDiffDecodingStream(std::unique_ptr<std::istream> ip_delta_input,
                                                               std::vector<char> i_reference);

} // namespace kvt
