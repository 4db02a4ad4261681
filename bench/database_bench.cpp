// Reading and writing a synthetic database of about 10 MB, in memory and
// through files, and the peak heap use while a file is loaded.
//
// The database is filled through the field tables: every integer, string and
// block of every record gets a value, catalogs nested in records get a few
// entries, and scripts get real command lines, so the mix of chunk kinds is
// that of a large game rather than of fresh records.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <random>

#include "core/database/DataBaseObj.h"
#include "core/storage/FileIo.h"

// ---- heap accounting ------------------------------------------------------------

namespace {
// Bytes currently held through the replaced operator new, and the highest value reached since the
// peak was last reset.
std::atomic<int64_t> gHeapInUse{0};
std::atomic<int64_t> gHeapPeak{0};

// Asks malloc for 16 extra bytes and stores the requested size at the start, returning the address
// just past it so Release can find the size; new of 100 bytes takes 116 from malloc and adds 100
// to the count.
void* Allocate(size_t size) {
  void* block = std::malloc(size + 16);
  if (!block) throw std::bad_alloc();
  *static_cast<size_t*>(block) = size;
  int64_t now = gHeapInUse += static_cast<int64_t>(size);
  int64_t peak = gHeapPeak.load();
  // On failure, compare_exchange_weak loads the current peak into peak; the loop ends once the
  // stored peak is at least now or the store succeeds.
  while (now > peak && !gHeapPeak.compare_exchange_weak(peak, now)) {
  }
  return static_cast<char*>(block) + 16;
}

// Steps back over the 16-byte header to read the size and free the block malloc returned; null is
// ignored, as delete requires.
void Release(void* p) {
  if (!p) return;
  void* block = static_cast<char*>(p) - 16;
  gHeapInUse -= static_cast<int64_t>(*static_cast<size_t*>(block));
  std::free(block);
}
}  // namespace

// Replacing the global forms sends every plain allocation in the program, library ones included,
// through the counters.
void* operator new(size_t size) {
  return Allocate(size);
}
void* operator new[](size_t size) {
  return Allocate(size);
}
void operator delete(void* p) noexcept {
  Release(p);
}
void operator delete[](void* p) noexcept {
  Release(p);
}
// The sized forms ignore the size they are given and use the one in the header.
void operator delete(void* p, size_t) noexcept {
  Release(p);
}
void operator delete[](void* p, size_t) noexcept {
  Release(p);
}

namespace tessaly {
namespace {

namespace fs = std::filesystem;

// ---- synthetic content ----------------------------------------------------------

class Filler {
 public:
  // Fills every field listed in the record's schema; depth counts how deep the record is nested.
  void Record(TCatalogBaseItem& record, int depth) {
    for (const FieldDef& row : record.Schema().Rows()) Field(row, record, depth);
  }

  // Recreate gives exactly count items; each name is then set to 8 to 19 random letters.
  void Catalog(TCatalog& catalog, int count, int depth) {
    catalog.Recreate(count);
    for (int i = 0; i < count; ++i) {
      TCatalogItem& item = *catalog.ItemAt(i);
      Record(item, depth);
      item.name = Text(8 + random_() % 12);
    }
  }

 private:
  // Encodes a random value for the field's kind and then decodes it through the field's own
  // reader, so the values go into the record the way a file load puts them there; nested kinds
  // recurse and return before the read.
  void Field(const FieldDef& row, TCatalogBaseItem& record, int depth) {
    void* field = row.Of(record);
    ByteWriter payload;
    switch (row.kind) {
      case FieldKind::IntegerField:
        WriteCompressedInt(payload, random_() % 2000);
        break;
      case FieldKind::ByteField:
        payload.WriteByte(static_cast<uint8_t>(random_() % 2));
        break;
      case FieldKind::StringField: {
        std::string text = Text(random_() % 24);
        payload.WriteBytes(text.data(), text.size());
        break;
      }
      case FieldKind::FixedBlock:
        for (size_t i = 0; i < row.declaredSize; ++i) payload.WriteByte(static_cast<uint8_t>(random_() % 4));
        break;
      case FieldKind::DynamicBlock:
        // Scripts and move routes are told apart from other blocks by the address of their
        // operations table.
        if (row.ops == &ScriptBytesOps()) {
          Script(payload, 20 + random_() % 60);
        } else if (row.ops == &MoveRouteBytesOps()) {
          for (int i = 0; i < 20; ++i) WriteCompressedInt(payload, random_() % 32);
        } else {
          // Other blocks get 4 to 43 elements of elementSize bytes, each byte 0 to 3.
          for (size_t i = 0; i < row.elementSize * (4 + random_() % 40); ++i)
            payload.WriteByte(random_() % 4);
        }
        break;
      case FieldKind::NestedCatalog:
        // Top-level catalogs start at depth 0, so nested catalogs are built at depths 1 to 3, each
        // with 2 to 7 entries; nested records raise the depth without checking it.
        if (depth < 3) Catalog(*row.ops->catalog(field), 2 + random_() % 6, depth + 1);
        return;
      case FieldKind::NestedRecord:
        Record(*row.ops->record(field), depth + 1);
        return;
      default:
        return;
    }
    ByteReader in(payload.Buffer());
    try {
      row.ops->read(field, in, row);
    } catch (const ReadError&) {
      // a block with a format of its own: left at its initial value
    }
  }

  // Each line has a code from 10000 to 11999, an indent of 0 to 3, in one case out of three a text
  // of 10 to 49 letters, and 0 to 7 parameters below 5000; four zero bytes follow the last line.
  void Script(ByteWriter& out, int lines) {
    for (int i = 0; i < lines; ++i) {
      WriteCompressedInt(out, 10000 + random_() % 2000);
      WriteCompressedInt(out, random_() % 4);
      WriteLcfString(out, random_() % 3 == 0 ? Text(10 + random_() % 40) : std::string());
      int params = random_() % 8;
      WriteCompressedInt(out, params);
      for (int p = 0; p < params; ++p) WriteCompressedInt(out, random_() % 5000);
    }
    for (int i = 0; i < 4; ++i) out.WriteByte(0);
  }

  std::string Text(size_t length) {
    std::string s(length, ' ');
    for (char& c : s) c = static_cast<char>('a' + random_() % 26);
    return s;
  }

  // The fixed seed gives the same content on every run.
  std::mt19937 random_{2003};
};

// Built and encoded once, on first use, and then shared by every benchmark; the table sets how
// many records each catalog gets, for example 5,000 switches and 5,000 variables.
const Bytes& SyntheticImage() {
  static const Bytes image = [] {
    TLcfDataBase database;
    Filler filler;
    struct Size {
      TCatalog* catalog;
      int count;
    };
    const Size sizes[] = {
        {&database.actors, 60},      {&database.classes, 60},        {&database.skills, 1300},
        {&database.items, 1300},     {&database.enemies, 700},       {&database.troops, 700},
        {&database.terrain, 60},     {&database.attributes, 30},     {&database.states, 60},
        {&database.animations, 900}, {&database.tileSets, 60},       {&database.switches, 5000},
        {&database.variables, 5000}, {&database.commonEvents, 3500}, {&database.battlerAnimations, 30},
    };
    for (const Size& s : sizes) filler.Catalog(*s.catalog, s.count, 0);
    filler.Record(database.system, 0);
    filler.Record(database.vocabulary, 0);
    filler.Record(database.battle, 0);
    return database.Encode();
  }();
  return image;
}

// ---- benchmarks -----------------------------------------------------------------

void BM_DecodeDataBase(benchmark::State& state) {
  const Bytes& image = SyntheticImage();
  for (auto _ : state) {
    TLcfDataBase database;
    database.Decode(image);
    benchmark::DoNotOptimize(database.switches.Count());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * image.size()));
  // The encoded size in megabytes, for checking the roughly 10 MB target.
  state.counters["file_MB"] = static_cast<double>(image.size()) / 1e6;
}
BENCHMARK(BM_DecodeDataBase)->Unit(benchmark::kMillisecond);

void BM_EncodeDataBase(benchmark::State& state) {
  const Bytes& image = SyntheticImage();
  TLcfDataBase database;
  database.Decode(image);
  for (auto _ : state) benchmark::DoNotOptimize(database.Encode().size());
  // The throughput is counted against the size of the original image.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * image.size()));
}
BENCHMARK(BM_EncodeDataBase)->Unit(benchmark::kMillisecond);

fs::path BenchFile() {
  return fs::temp_directory_path() / "tessaly-database-bench.ldb";
}

void BM_LoadFile(benchmark::State& state) {
  const Bytes& image = SyntheticImage();
  // The file is written once; each iteration loads it into a fresh database.
  WriteFileAtomically(BenchFile(), image);
  double peakRatio = 0;
  for (auto _ : state) {
    TLcfDataBase database;  // a fresh one each time: every load decodes
    int64_t before = gHeapInUse.load();
    // The peak is reset to the heap in use just before loading, so the ratio is the extra heap at
    // the peak over the file size: a 30 MB peak on a 10 MB file gives 3.0.
    gHeapPeak = before;
    database.LoadFile(BenchFile());
    peakRatio = static_cast<double>(gHeapPeak.load() - before) / static_cast<double>(image.size());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * image.size()));
  // Only the last iteration's ratio is reported.
  state.counters["peak_heap_per_file_byte"] = peakRatio;
}
BENCHMARK(BM_LoadFile)->Unit(benchmark::kMillisecond);

void BM_SaveFile(benchmark::State& state) {
  const Bytes& image = SyntheticImage();
  TLcfDataBase database;
  database.Decode(image);
  // Each iteration overwrites the same temporary file, which is deleted once timing ends.
  for (auto _ : state) database.SaveFile(BenchFile());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * image.size()));
  fs::remove(BenchFile());
}
BENCHMARK(BM_SaveFile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessaly
