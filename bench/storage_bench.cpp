// Decoding and encoding a large catalog of typical records (about 10 MB).
#include <benchmark/benchmark.h>

#include "core/storage/Catalog.h"

namespace tessaly {
namespace {

// A record with a string, five ints, a byte, a variable-length byte list and four int16 values;
// name comes from TCatalogItem.
class BenchItem : public TCatalogItem {
 public:
  using TCatalogItem::TCatalogItem;
  ByteString description;
  int32_t a = 0, b = 0, c = 0, d = 0, e = 0;
  uint8_t flag = 0;
  std::vector<uint8_t> ranks;
  std::array<int16_t, 4> stats{};

  const RecordSchema& Schema() const override {
    using F = Fields<BenchItem>;
    // Function-local static: built on first use and shared by every item; each field pairs a
    // member with a number from 1 to 10 and a name.
    static const RecordSchema schema("BenchItem", {
                                                      F::String<&BenchItem::name>(1, "name"),
                                                      F::String<&BenchItem::description>(2, "description"),
                                                      F::Int<&BenchItem::a>(3, "a"),
                                                      F::Int<&BenchItem::b>(4, "b"),
                                                      F::Int<&BenchItem::c>(5, "c"),
                                                      F::Int<&BenchItem::d>(6, "d"),
                                                      F::Int<&BenchItem::e>(7, "e"),
                                                      F::Byte<&BenchItem::flag>(8, "flag"),
                                                      F::Dynamic<&BenchItem::ranks>(9, "ranks"),
                                                      F::Fixed<&BenchItem::stats>(10, "stats"),
                                                  });
    return schema;
  }
};

// Builds 110,000 items, each with 12 ranks; for id 7 that gives b 21, d 1007, e 0, flag 1, ranks
// all 2 and stats {7, 2, 3, 4}.
Bytes MakeCatalogBytes() {
  TTypedCatalog<BenchItem> catalog;
  for (int id = 1; id <= 110000; ++id) {
    BenchItem& item = catalog.Obtain(id);
    item.name = "Item number " + std::to_string(id);
    item.description = "A longer description of the item, as a game would have it.";
    item.a = id;
    item.b = id * 3;
    item.c = -1;
    item.d = 1000 + id % 500;
    item.e = id % 7;
    item.flag = id & 1;
    item.ranks.assign(12, static_cast<uint8_t>(id % 5));
    item.stats = {static_cast<int16_t>(id), 2, 3, 4};
  }
  ByteWriter out;
  catalog.SaveToStream(out);
  return out.Take();
}

// Encoded once on first call and shared by both benchmarks, so building the catalog is never
// timed.
const Bytes& CatalogBytes() {
  static const Bytes bytes = MakeCatalogBytes();
  return bytes;
}

void BM_DecodeCatalog(benchmark::State& state) {
  const Bytes& bytes = CatalogBytes();
  for (auto _ : state) {
    // A new catalog on each pass, so every decode starts from an empty catalog.
    TTypedCatalog<BenchItem> catalog;
    ByteReader in(bytes);
    catalog.LoadFromStream(in);
    benchmark::DoNotOptimize(catalog.Count());
  }
  // Throughput is the encoded size times iterations.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeCatalog)->Unit(benchmark::kMillisecond);

void BM_EncodeCatalog(benchmark::State& state) {
  const Bytes& bytes = CatalogBytes();
  // Decoded once before timing, so only SaveToStream is measured.
  TTypedCatalog<BenchItem> catalog;
  ByteReader in(bytes);
  catalog.LoadFromStream(in);
  for (auto _ : state) {
    ByteWriter out;
    // Presized to the known encoded size, so buffer growth stays out of the timing.
    out.Reserve(bytes.size());
    catalog.SaveToStream(out);
    benchmark::DoNotOptimize(out.Size());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_EncodeCatalog)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessaly
