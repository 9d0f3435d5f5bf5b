// A byte source over data that are expensive to reach (a file): small reads
// are served from a block read ahead, large ones go straight into the
// caller's buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/images/io/byte_source.h"

class TBufferedSource : public TByteSource {
 public:
  // Bytes read ahead at a time; requests this large bypass the block.
  static constexpr std::size_t kBlockBytes = 64 * 1024;

  std::uint64_t Remaining() const override { return FUnread + Buffered(); }
  std::size_t Read(void* Buffer, std::size_t Count) override;

 protected:
  // Size: the bytes the underlying data hold from here on.
  explicit TBufferedSource(std::uint64_t Size) : FUnread(Size) {}
  // Reads up to Count bytes of the underlying data; fewer only at their end.
  virtual std::size_t ReadUnbuffered(void* Buffer, std::size_t Count) = 0;

 private:
  std::size_t Buffered() const { return FBlockEnd - FBlockPos; }
  std::size_t TakeBuffered(unsigned char* Target, std::size_t Count);
  // Reads from the underlying data, never beyond their known end (so no
  // call is spent finding it), and keeps count of what is left.
  std::size_t ReadAhead(unsigned char* Target, std::size_t Count);

  std::unique_ptr<unsigned char[]> FBlock;  // allocated at the first small read
  std::size_t FBlockPos = 0;
  std::size_t FBlockEnd = 0;
  std::uint64_t FUnread;  // bytes of the underlying data not read yet
};
