/*
 * Checks that QtClipboard puts each numbered format on the system clipboard as its own MIME type,
 * keeps block bytes unchanged, holds only one block at a time and reports no block when the
 * clipboard holds foreign content; the last test copies catalog records through it from one
 * catalog to another.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/gui/QtClipboard.h"
#include "support/NamedRecord.h"

namespace tessaly {
namespace {

TEST(QtClipboard, FormatsAreNumberedMimeTypes) {
  // The format number is zero-padded to three digits, so 7 gives "007".
  EXPECT_EQ(ClipboardMimeType(clipformat::kActors), QStringLiteral("application/x-tessaly-574"));
  EXPECT_EQ(ClipboardMimeType(7), QStringLiteral("application/x-tessaly-007"));
}

TEST(QtClipboard, BlocksRoundTripUnchanged) {
  QtClipboard clipboard;
  Bytes block = {4, 0, 0, 0, 1, 0, 0, 0, 0xDE, 0x00, 0xAD, 0xFF};
  clipboard.SetBlock(clipformat::kCommandLines, block);
  EXPECT_TRUE(clipboard.HasFormat(clipformat::kCommandLines));
  EXPECT_FALSE(clipboard.HasFormat(clipformat::kMoveCommand));
  EXPECT_EQ(clipboard.GetBlock(clipformat::kCommandLines), block);
  // The raw MIME data is exactly the 12 bytes that were set, so the block is stored without
  // anything added.
  EXPECT_EQ(
      QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("application/x-tessaly-566")).size(), 12);

  clipboard.SetBlock(clipformat::kMoveCommand, Bytes{0, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_FALSE(clipboard.HasFormat(clipformat::kCommandLines));  // a new block replaces the old one
  EXPECT_FALSE(clipboard.GetBlock(clipformat::kCommandLines));
}

TEST(QtClipboard, OtherClipboardContentIsNoBlock) {
  QGuiApplication::clipboard()->setText(QStringLiteral("plain text"));
  QtClipboard clipboard;
  EXPECT_FALSE(clipboard.HasFormat(clipformat::kActors));
  EXPECT_FALSE(clipboard.GetBlock(clipformat::kActors));
}

TEST(QtClipboard, CatalogRecordsCopyAndPasteThroughIt) {
  test::NamedCatalog source;
  for (const char* name : {"Potion", "Ether", "Elixir"}) source.Append().name = name;
  QtClipboard clipboard;
  // The expectations below show that this copies Ether and Elixir, the second and third records.
  source.CopyItems(clipboard, clipformat::kItems, 1, 2);

  test::NamedCatalog target;
  target.Recreate(4);
  // The target is recreated with 4 records; PasteItems returns the number pasted, 2, and the
  // records then hold IDs 3 and 4.
  EXPECT_EQ(target.PasteItems(clipboard, clipformat::kItems, 2), 2);
  EXPECT_EQ(target.FindById(3)->name, "Ether");
  EXPECT_EQ(target.FindById(4)->name, "Elixir");
}

}  // namespace
}  // namespace tessaly
