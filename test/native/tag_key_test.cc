#include "activation/tag_key.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace bramlith {
namespace {

// Inline up to 31 bytes, on the heap beyond: each length on both sides of
// the boundary keeps its bytes exactly through a copy, a move and an
// assignment, a NUL among them.
TEST(TagKey, KeepsItsBytesInlineAndOnTheHeap) {
  for (size_t length : {0u, 1u, 15u, 16u, 30u, 31u, 32u, 33u, 1000u}) {
    std::string bytes(length, 'x');
    for (size_t i = 0; i < length; ++i) bytes[i] = static_cast<char>('a' + i % 26);
    if (length > 2) bytes[length / 2] = '\0';
    const std::string_view view(bytes);

    TagKey key(view);
    EXPECT_EQ(std::string_view(key), view) << length;
    TagKey copy(key);
    EXPECT_TRUE(copy == key) << length;
    TagKey moved(std::move(copy));
    EXPECT_EQ(std::string_view(moved), view) << length;
    EXPECT_EQ(std::string_view(copy), std::string_view()) << "a moved-from key is empty: " << length;
    TagKey assigned(std::string_view("other"));
    assigned = moved;
    EXPECT_TRUE(assigned == view) << length;
    assigned = TagKey(std::string_view("short again"));
    EXPECT_EQ(std::string_view(assigned), "short again") << length;
    if (length > 0) EXPECT_FALSE(key == view.substr(0, length - 1)) << "a shorter tag is another: " << length;
  }
}

}  // namespace
}  // namespace bramlith
