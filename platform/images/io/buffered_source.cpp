/*
 * Serves a read first from the block and then from the underlying data through ReadAhead, which
 * alone lowers FUnread. Bytes in the block have already left FUnread, so Remaining adds the two.
 */
#include "platform/images/io/buffered_source.h"

#include <algorithm>
#include <cstring>

#include "platform/images/image_bytes.h"

std::size_t TBufferedSource::TakeBuffered(unsigned char* Target, std::size_t Count) {
  const std::size_t Taken = std::min(Count, Buffered());
  if (Taken > 0) std::memcpy(Target, FBlock.get() + FBlockPos, Taken);
  FBlockPos += Taken;
  return Taken;
}

std::size_t TBufferedSource::ReadAhead(unsigned char* Target, std::size_t Count) {
  const auto Wanted = static_cast<std::size_t>(std::min<std::uint64_t>(Count, FUnread));
  if (Wanted == 0) return 0;
  const std::size_t Got = ReadUnbuffered(Target, Wanted);
  // Data that end early (a file cut short while open) end here for good.
  FUnread = Got < Wanted ? 0 : FUnread - Got;
  return Got;
}

std::size_t TBufferedSource::Read(void* Buffer, std::size_t Count) {
  auto* Target = static_cast<unsigned char*>(Buffer);
  std::size_t Done = TakeBuffered(Target, Count);
  const std::size_t Left = Count - Done;
  if (Left == 0) return Done;
  // The block is empty by now, so reading around it keeps the bytes in order.
  if (Left >= kBlockBytes) return Done + ReadAhead(Target + Done, Left);
  if (!FBlock) FBlock = AllocateImageBytes(kBlockBytes);
  // With 100 bytes buffered, a read of 300 takes those, refills the block and copies the other
  // 200.
  FBlockPos = 0;
  FBlockEnd = ReadAhead(FBlock.get(), kBlockBytes);
  return Done + TakeBuffered(Target + Done, Left);
}
