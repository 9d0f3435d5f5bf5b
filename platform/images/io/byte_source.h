// Sequential input for the image readers: a file or a block of memory.
#pragma once

#include <cstddef>
#include <cstdint>

class TByteSource {
 public:
  virtual ~TByteSource() = default;
  // Bytes not read yet.
  virtual std::uint64_t Remaining() const = 0;
  // Reads up to Count bytes; returns fewer only at the end of the data.
  virtual std::size_t Read(void* Buffer, std::size_t Count) = 0;
};

class TMemorySource : public TByteSource {
 public:
  TMemorySource(const void* Data, std::size_t Size)
      : FData(static_cast<const unsigned char*>(Data)), FSize(Size) {}
  std::uint64_t Remaining() const override { return FSize - FPosition; }
  std::size_t Read(void* Buffer, std::size_t Count) override;

 private:
  const unsigned char* FData;
  std::size_t FSize;
  std::size_t FPosition = 0;
};

// Both raise "Stream read error" when the data end first.
void ReadExact(TByteSource& Source, void* Buffer, std::size_t Count);
void SkipExact(TByteSource& Source, std::uint64_t Count);
