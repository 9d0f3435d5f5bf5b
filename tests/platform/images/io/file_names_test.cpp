// The extension rule and ASCII lower-casing that pick an image reader.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/images/io/file_names.h"

namespace {

TEST(ExtractFileExt, RunsFromTheLastDotUnlessABackslashOrColonFollows) {
  const std::pair<const char*, const char*> Cases[] = {
      {"photo.jpg", ".jpg"},
      {"PHOTO.JPG", ".JPG"},
      {"archive.tar.gz", ".gz"},
      {"picture", ""},
      {"", ""},
      {".", "."},
      {"name.", "."},
      {"./images.jpg/picture", ".jpg/picture"},  // "/" does not end it
      {"dir.jpg\\picture", ""},
      {"C:picture", ""},
      {"a.b:c", ""},
      {"a.b\\c.bmp", ".bmp"},
  };
  for (const auto& [Name, Extension] : Cases) EXPECT_EQ(ExtractFileExt(Name), Extension) << Name;
}

TEST(LowerCaseAscii, ChangesOnlyTheLettersAToZ) {
  EXPECT_EQ(LowerCaseAscii(".JPG"), ".jpg");
  EXPECT_EQ(LowerCaseAscii("AZaz@[`{09"), "azaz@[`{09");
  EXPECT_EQ(LowerCaseAscii("\xC3\x89.J\xC4\xB0PG"), "\xC3\x89.j\xC4\xB0pg");  // É and İ stay
}

}  // namespace
