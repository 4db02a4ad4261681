// Every database record decoder, and the battle animation catalog with its
// byte cache, over arbitrary bytes: no crash, and stable round trips.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

#include "core/database/LD_Animation.h"
#include "core/database/LD_Animation2.h"
#include "core/database/LD_Attrib.h"
#include "core/database/LD_Ground.h"
#include "core/database/LD_Item.h"
#include "core/database/LD_Job.h"
#include "core/database/LD_MonGroup.h"
#include "core/database/LD_Monster.h"
#include "core/database/LD_Player.h"
#include "core/database/LD_Skill.h"
#include "core/database/LD_Status.h"

using namespace tessaly;

// Builds record type R with argument 1 and resets its fields, so each decode starts from the same
// state.
template <class R>
std::unique_ptr<TCatalogBaseItem> Make() {
  auto r = std::make_unique<R>(1);
  r->ResetFields();
  return r;
}

// One factory per record decoder; the first input byte chooses one, and one value past the end
// chooses the animation catalog instead.
static const std::function<std::unique_ptr<TCatalogBaseItem>()> kMakers[] = {
    Make<TLcfPlayerItem>,  Make<TLcfJobItem>,       Make<TLcfSkillItem>,      Make<TLcfItemItem>,
    Make<TLcfMonsterItem>, Make<TLcfMonGroupItem>,  Make<TLcfGroundItem>,     Make<TLcfAttribItem>,
    Make<TLcfStatusItem>,  Make<TLcfAnimationItem>, Make<TLcfAnimation2Item>,
};

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  // With 11 makers the byte is taken modulo 12: 0 to 10 pick a record, 11 the catalog; byte 35
  // gives 11.
  size_t which = data[0] % (std::size(kMakers) + 1);
  std::span<const uint8_t> body(data + 1, size - 1);
  if (which == std::size(kMakers)) {
    TLcfAnimation catalog;
    catalog.Obtain(1);
    try {
      ByteReader in(body);
      catalog.LoadFromStream(in);
    } catch (const ReadError&) {
      return 0;
    }
    ByteWriter out;
    catalog.SaveToStream(out);
    TLcfAnimation again;
    ByteReader in2(out.Buffer());
    again.LoadFromStream(in2);
    ByteWriter out2;
    again.SaveToStream(out2);
    // Loading our own output and saving it again must give the very same bytes.
    if (out.Buffer() != out2.Buffer()) std::abort();
    // Re-reading over itself is stable too.
    ByteReader in3(out.Buffer());
    catalog.LoadFromStream(in3);
    ByteWriter out3;
    catalog.SaveToStream(out3);
    if (out3.Buffer() != out.Buffer()) std::abort();
    return 0;
  }
  auto record = kMakers[which]();
  try {
    record->Decode(body);
  } catch (const ReadError&) {
    return 0;
  } catch (const std::exception& e) {
    // Decoding may only fail with a read error; tolerate a trailing-data decode.
    std::fprintf(stderr, "unexpected %s\n", e.what());
    std::abort();
  }
  // What decoded is encoded, decoded into a fresh record and encoded again; the two encodings must
  // match exactly.
  Bytes first = record->Encode();
  auto again = kMakers[which]();
  again->Decode(first);
  if (again->Encode() != first) std::abort();
  return 0;
}
