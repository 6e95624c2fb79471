// Byte pipelines: the archive writer pushes into a chain of sinks, the
// archive reader pulls from a chain of sources. Errors are exceptions
// carrying one plain sentence for the user.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace qzm {

class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual void Write(const std::uint8_t* data, std::size_t size) = 0;
    // No more data follows; flush everything still buffered.
    virtual void Finish() = 0;
};

class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Fills up to `size` bytes; returns 0 only at the end of the stream.
    virtual std::size_t Read(std::uint8_t* data, std::size_t size) = 0;
};

// Reads until `size` bytes are in or the source ends; returns the count.
std::size_t ReadFull(ByteSource& source, std::uint8_t* data, std::size_t size);

} // namespace qzm
