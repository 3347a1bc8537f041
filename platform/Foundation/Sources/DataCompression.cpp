/*
 * Converts whole buffers to and from raw DEFLATE with zlib. Compression runs in one call into a
 * buffer sized beforehand; decompression cannot know its output size and collects it in chunks.
 */
#include "Foundation/Data.h"

#include <zlib.h>

namespace {

// A negative value tells zlib to leave out the header and checksum; both directions must use it.
constexpr int rawWindowBits = -15;

}  // namespace

Data Data::compressed(CompressionAlgorithm) const {
  z_stream stream{};
  if (deflateInit2(&stream, 5, Z_DEFLATED, rawWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw CompressionError("Unable to start compression");
  // deflateBound covers the worst case, so a single Z_FINISH call can reach the end of the stream.
  Bytes out(deflateBound(&stream, static_cast<uLong>(count())) + 16);
  stream.next_in = const_cast<Bytef*>(bytes());
  stream.avail_in = static_cast<uInt>(count());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  int status = deflate(&stream, Z_FINISH);
  std::size_t produced = stream.total_out;
  deflateEnd(&stream);
  if (status != Z_STREAM_END) throw CompressionError("Unable to compress data");
  out.resize(produced);
  return Data(std::move(out));
}

Data Data::decompressed(CompressionAlgorithm) const {
  z_stream stream{};
  if (inflateInit2(&stream, rawWindowBits) != Z_OK) throw CompressionError("Unable to start decompression");
  stream.next_in = const_cast<Bytef*>(bytes());
  stream.avail_in = static_cast<uInt>(count());
  Bytes out;
  std::uint8_t chunk[16384];
  int status = Z_OK;
  while (status == Z_OK) {
    stream.next_out = chunk;
    stream.avail_out = sizeof chunk;
    status = inflate(&stream, Z_NO_FLUSH);
    out.insert(out.end(), chunk, chunk + (sizeof chunk - stream.avail_out));
    // A truncated stream ends here without Z_STREAM_END, so it throws below instead of returning
    // partial output.
    if (status == Z_BUF_ERROR && stream.avail_in == 0) break;  // input ended early
  }
  inflateEnd(&stream);
  if (status != Z_STREAM_END) throw CompressionError("Data is not a valid compressed stream");
  return Data(std::move(out));
}
