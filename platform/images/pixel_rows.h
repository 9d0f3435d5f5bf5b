// The pixel storage of a bitmap: Height rows of Width pixels, each row padded
// to a multiple of 4 bytes, stored bottom-up or top-down.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

enum class TRowOrder : std::uint8_t { BottomUp, TopDown };

// Where row Y counted from the top lies among Height rows stored in Order.
// The mapping is its own inverse: it also gives the row from the top of the
// row stored at Y.
constexpr std::int64_t StoredRowIndex(TRowOrder Order, std::int64_t Height, std::int64_t Y) {
  return Order == TRowOrder::TopDown ? Y : Height - 1 - Y;
}

// Bytes in one stored row of Width pixels, padded to 4 bytes.
inline std::uint64_t PaddedRowBytes(std::uint64_t Width, int BitsPerPixel) {
  return (Width * static_cast<std::uint64_t>(BitsPerPixel) + 31) / 32 * 4;
}

class TPixelRows {
 public:
  // Largest 32-bit picture, in bytes, that any reader will allocate.
  static std::uint64_t MaxPictureBytes();
  static void SetMaxPictureBytes(std::uint64_t Bytes);

  TPixelRows() = default;
  // Allocates uninitialised rows. Raises "Image is too large" when the
  // picture in 32 bits, counting an empty dimension as 1, would exceed
  // MaxPictureBytes (or a row 2 GiB), and
  // "Not enough memory for the image" when the allocation fails.
  // RoomForBitsPerPixel, when larger, widens each row's storage so that the
  // picture can later be converted to that depth in place.
  TPixelRows(std::int64_t Width, std::int64_t Height, int BitsPerPixel, TRowOrder Order,
             int RoomForBitsPerPixel = 0);

  std::int32_t Width() const { return FWidth; }
  std::int32_t Height() const { return FHeight; }
  int BitsPerPixel() const { return FBitsPerPixel; }
  TRowOrder Order() const { return FOrder; }
  std::size_t Stride() const { return FStride; }
  std::size_t SizeInBytes() const { return FStride * static_cast<std::size_t>(FHeight); }
  // Whether rows of Depth bits per pixel fit in the rows' storage.
  bool HasRoomFor(int Depth) const {
    return FStride >= PaddedRowBytes(static_cast<std::uint64_t>(FWidth), Depth);
  }
  // After an in-place conversion: the rows now hold pixels of Depth bits.
  void SetBitsPerPixel(int Depth) { FBitsPerPixel = Depth; }
  unsigned char* Data() { return FBits.get(); }

  // Row Y counted from the top, 0 <= Y < Height.
  unsigned char* Row(std::int32_t Y) {
    return FBits.get() + static_cast<std::size_t>(StoredRowIndex(FOrder, FHeight, Y)) * FStride;
  }
  // Row Y of the picture's rows counted in Order, as a file stores them:
  // from the top for TopDown, from the bottom for BottomUp.
  unsigned char* RowCountedIn(TRowOrder Order, std::int32_t Y) {
    return Row(static_cast<std::int32_t>(StoredRowIndex(Order, FHeight, Y)));
  }
  // Address of row Y for 0 <= Y <= Height, computed without touching memory:
  // row Height lies one row beyond the last in storage order.
  unsigned char* RowAddress(std::int32_t Y) const;

 private:
  std::unique_ptr<unsigned char[]> FBits;
  std::int32_t FWidth = 0;
  std::int32_t FHeight = 0;
  int FBitsPerPixel = 32;
  TRowOrder FOrder = TRowOrder::BottomUp;
  std::size_t FStride = 0;
};
