// Map tree decoding of arbitrary bytes: never crashes, tree operations on what
// was read stay sound, and whatever decodes re-encodes stably. The same bytes
// are also pasted as a map-with-node clipboard block.
#include <cstdlib>

#include "core/maps/LD_Map.h"
#include "core/maps/LD_MapTree.h"

using namespace tessaly;

namespace {

void PasteAsMapBlock(const uint8_t* data, size_t size) {
  TLcfMap map;
  TLcfMapTreeItem node(1);
  try {
    DecodeMapNodeBlock(std::span<const uint8_t>(data, size), map, node);
  } catch (const ReadError&) {
    return;
  }
  if (map.Lower().Width() != map.Width() || map.Upper().Height() != map.Height()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PasteAsMapBlock(data, size);
  TLcfMapTree tree;
  try {
    tree.DecodeFile(std::span<const uint8_t>(data, size));
  } catch (const ReadError&) {
    if (tree.HasItems()) std::abort();  // a failed read leaves nothing behind
    return 0;
  }
  Bytes once = tree.EncodeFile();
  TLcfMapTree again;
  again.DecodeFile(once);
  if (again.EncodeFile() != once) std::abort();

  (void)tree.ViewNodes(true);
  if (size > 0) {
    tree.AddNode(data[0] % 8, 100 + data[size - 1] % 4);
    tree.DeleteNode(data[size / 2] % 8);
    (void)tree.ViewNodes(false);
  }
  return 0;
}
