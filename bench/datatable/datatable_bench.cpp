// Data table parsing speed on a generated 100,000-row Food table read into gobble::DRFood rows.
//
//   TextParse          the text encoding through the DataTableManager's parse path
//   TextLoad           the same through ReadData: ResourceLoader file read, parse, notification
//   BinaryParse        the binary encoding of the same rows
//   LibcsvTokenize     libcsv (tab delimiter) splitting the same text into fields, no conversion
//   ReadMemchr         the floor: read the file and find every newline with memchr
//
// "MB/s" is decimal megabytes of the encoded table (text or binary) per second.
#include "core/datatable/DRFood.h"
#include "core/datatable/DataTableExtension.h"
#include "platform/framework/BinaryReader.h"
#include "platform/framework/DataRowBase.h"
#include "platform/framework/DataTableManager.h"
#include "platform/framework/EventPool.h"
#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/ResourceLoader.h"

#include <benchmark/benchmark.h>
#include <csv.h>
#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

using platform::BinaryWriter;
using platform::DataTableBase;
using platform::DataTableEncoding;

// Generates the rows once, as text, as binary and as a file on disk, then times different ways of
// reading them. Data() builds this shared fixture on first use, and the benchmarks fetch it before
// their timed loops, so generation is not measured. Each benchmark checks how many rows or lines
// it got, so a broken read is reported as an error and not as a speed. SetRate turns the encoded
// size into the rates shown.
constexpr int kRows = 100000;

// Both encodings come from the same values in one loop, so text and binary results describe the
// same table.
struct Fixture {
  std::string text;
  std::string binary;
  std::string folder;  // asset root holding GameMain/DataTables/Food.txt
  std::string textPath;

  Fixture() {
    // Three header lines starting with '#'. They yield no table rows but are lines all the same,
    // hence the `kRows + 3` in the libcsv and memchr checks.
    text =
        "#\tFood\n#\tId\t\tName\tCoinValue\tKcal\tIcon\tEntityId\tMaxScale\n"
        "#\tint\t\tstring\tlong\tlong\tstring\tint\tint\n";
    BinaryWriter all;
    for (int id = 1; id <= kRows; ++id) {
      const std::string name = fmt::format("Food{}", id);
      // The values follow from the id, so every run parses the same data. Id 1234 gives
      // Icon_Food_234, 169058 coins, 247 kcal, entity 31234 and scale 134.
      const std::string icon = fmt::format("Icon_Food_{:03}", id % 500);
      const int64_t coins = int64_t{id} * 137;
      const int64_t kcal = 10 + id % 997;
      const int32_t entity = 30000 + id;
      const int32_t scale = 100 + id % 150;
      // The leading tab leaves the '#' column empty, and the "Tasty food number" text sits under
      // the column with no name. The binary row leaves both out and writes the seven remaining
      // values in the same order.
      text += fmt::format("\t{}\tTasty food number {}\t{}\t{}\t{}\t{}\t{}\t{}\n", id, id, name,
                          coins, kcal, icon, entity, scale);
      // A row gets a writer of its own because its length has to stand before its bytes.
      BinaryWriter row;
      row.Write7BitEncodedInt32(id);
      row.WriteString(name);
      row.Write7BitEncodedInt64(coins);
      row.Write7BitEncodedInt64(kcal);
      row.WriteString(icon);
      row.Write7BitEncodedInt32(entity);
      row.Write7BitEncodedInt32(scale);
      // The 7-bit encoding spends one byte on lengths up to 127 and two on lengths up to 16383.
      all.Write7BitEncodedInt32(static_cast<int32_t>(row.Bytes().size()));
      all.Bytes() += row.Bytes();
    }
    binary = std::move(all.Bytes());

    // The process id keeps two benchmark runs at the same time from sharing, and deleting, one
    // folder.
    folder = (std::filesystem::temp_directory_path() /
              fmt::format("gobble-bench-datatable-{}", static_cast<long>(::getpid())))
                 .string();
    std::filesystem::create_directories(folder + "/GameMain/DataTables");
    textPath = folder + "/GameMain/DataTables/Food.txt";
    // The unnamed stream closes at the end of the statement, so the file is complete before
    // anything reads it. Binary mode keeps its size equal to `text.size()`.
    std::ofstream(textPath, std::ios::binary)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  ~Fixture() {
    // The error code keeps remove_all from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
};

// A function-local static: built on the first call and destroyed at program exit, which is when
// the folder goes.
Fixture& Data() {
  static Fixture fixture;
  return fixture;
}

// The game's own Food row class, as the preload reads it.
const platform::DataRowType& FoodType() {
  // The lambda runs once, so the row classes are registered a single time however many benchmarks
  // ask.
  static const platform::DataRowType* type = [] {
    gobble::DataTableExtension::RegisterDataRows();
    return platform::DataRowRegistry::Instance().Find("_Tavelon.DRFood");
  }();
  if (type == nullptr) {
    std::fprintf(stderr, "DRFood is not registered\n");
    // No benchmark that needs the type can go on without it, and a reference can not stand for
    // "not found".
    std::abort();
  }
  return *type;
}

// `bytes` is the size read in one iteration. SetBytesProcessed wants the total, so it is
// multiplied here; the counter's flag multiplies by the iterations itself. 8,000,000 bytes in 10
// ms show as 800 MB/s.
void SetRate(benchmark::State& state, size_t bytes) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
  state.counters["MB/s"] = benchmark::Counter(static_cast<double>(bytes) / 1e6,
                                              benchmark::Counter::kIsIterationInvariantRate);
}

void ParseBench(benchmark::State& state, const std::string& data, DataTableEncoding encoding) {
  for (auto _ : state) {
    // A fresh table each time, freed outside the timing: a load fills an empty table.
    auto table = std::make_unique<DataTableBase>(FoodType(), "");
    std::string error;
    // A parse that succeeds with the wrong number of rows also ends the run.
    if (!table->ParseData(data, encoding, {}, error) || table->Count() != kRows) {
      state.SkipWithError(error.c_str());
      // SkipWithError only marks the benchmark as failed; leaving the loop is up to the code.
      break;
    }
    state.PauseTiming();
    table.reset();
    state.ResumeTiming();
  }
  SetRate(state, data.size());
}

void BM_TextParse(benchmark::State& state) {
  ParseBench(state, Data().text, DataTableEncoding::Text);
}
void BM_BinaryParse(benchmark::State& state) {
  ParseBench(state, Data().binary, DataTableEncoding::Binary);
}

void BM_TextLoad(benchmark::State& state) {
  Fixture& d = Data();
  // The manager points to the loader and the events, so it is declared last and destroyed first.
  platform::ResourceLoader loader(d.folder);
  platform::EventPool events;
  platform::DataTableManager manager(&loader, &events);
  for (auto _ : state) {
    DataTableBase* table = manager.CreateDataTable(FoodType());
    // The count is checked only after the loader and then the event pool have been updated, so
    // both steps are inside the timing.
    manager.ReadData(*table, "Assets/GameMain/DataTables/Food.txt", 100);
    loader.Update(0, 0);
    events.Update();
    if (table->Count() != kRows) {
      state.SkipWithError("load failed");
      break;
    }
    state.PauseTiming();
    // Removes the table so that the next iteration can create it anew and load into an empty one.
    manager.DestroyDataTable<gobble::DRFood>();
    state.ResumeTiming();
  }
  SetRate(state, d.text.size());
}

// Reaches libcsv's callbacks as their untyped user pointer, since they are plain functions and can
// not capture.
struct CsvCounts {
  size_t fields = 0;
  size_t rows = 0;
  size_t bytes = 0;
};

void BM_LibcsvTokenize(benchmark::State& state) {
  const std::string& text = Data().text;
  for (auto _ : state) {
    csv_parser parser;
    csv_init(&parser, 0);
    csv_set_delim(&parser, CSV_TAB);
    // Data-table fields keep their spaces: turn libcsv's trimming off.
    csv_set_space_func(&parser, [](unsigned char) { return 0; });
    CsvCounts counts;
    auto onField = [](void* field, size_t length, void* data) {
      auto* c = static_cast<CsvCounts*>(data);
      ++c->fields;
      c->bytes += length;
      benchmark::DoNotOptimize(field);
    };
    auto onRow = [](int, void* data) { ++static_cast<CsvCounts*>(data)->rows; };
    csv_parse(&parser, text.data(), text.size(), onField, onRow, &counts);
    // Ends the parse and would report a last row without a newline. This text ends in one, so the
    // row count does not depend on it.
    csv_fini(&parser, onField, onRow, &counts);
    // Releases the parser's field buffer, which would otherwise leak once an iteration.
    csv_free(&parser);
    if (counts.rows != kRows + 3) {
      state.SkipWithError("libcsv row count");
      break;
    }
    benchmark::DoNotOptimize(counts);
  }
  SetRate(state, text.size());
}

void BM_ReadMemchr(benchmark::State& state) {
  Fixture& d = Data();
  std::string buffer;
  for (auto _ : state) {
    std::FILE* file = std::fopen(d.textPath.c_str(), "rb");
    if (file == nullptr) {
      state.SkipWithError("open failed");
      break;
    }
    // Allocates on the first iteration; later ones find the string already at this size.
    buffer.resize(d.text.size());
    const size_t got = std::fread(buffer.data(), 1, buffer.size(), file);
    std::fclose(file);
    size_t lines = 0;
    // Each search starts just past the newline found and covers what is left of the `got` bytes.
    // After the final newline that length is 0, memchr returns null and the loop ends.
    for (const char* at = buffer.data();
         const void* nl = std::memchr(at, '\n', buffer.data() + got - at);
         at = static_cast<const char*>(nl) + 1)
      ++lines;
    if (lines != kRows + 3) {
      state.SkipWithError("line count");
      break;
    }
    benchmark::DoNotOptimize(lines);
  }
  SetRate(state, d.text.size());
}

BENCHMARK(BM_TextParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BinaryParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibcsvTokenize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadMemchr)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
