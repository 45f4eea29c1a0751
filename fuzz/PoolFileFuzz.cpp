// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the pool-file reader, on the image in memory and, for a fixed
// share of the inputs, through a file as the start-up reads it.
//
// Promises checked besides "no crash, no leak, no undefined behaviour":
// - a read only ever appends: what the queues held before stays, in order,
//   also when the read fails;
// - the file and the in-memory image read the same way;
// - whatever a read took in is written back by EncodePool so that it reads
//   again to exactly the same queues, and that image encodes to itself;
// - a refused count or length never allocates: the run's memory limit
//   (-rss_limit_mb, -malloc_limit_mb) catches any that does.
#include "FuzzSupport.h"
#include "PoolFile.h"

#include <cstdint>

namespace
{

TPoolQueues StartQueues()
{
    TPoolQueues queues;
    queues[0] = {"vorher"};
    queues[14] = {std::string(256, 'P')};
    return queues;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view image(reinterpret_cast<const char *>(data), size);
    const TPoolQueues start = StartQueues();

    TPoolQueues queues = start;
    const TPoolRead result = DecodePoolImage(image, queues);
    for (int q = 0; q < PoolKindCount; ++q) {
        FUZZ_REQUIRE(queues[q].size() >= start[q].size());
        FUZZ_REQUIRE(std::equal(start[q].begin(), start[q].end(), queues[q].begin()));
        FUZZ_REQUIRE(queues[q].size() - start[q].size() <= std::size_t(PoolMaxEntriesPerKind));
    }

    if (fuzz::ThroughFile(data, size)) {
        static const std::string file = (fuzz::ScratchFolder() / "Sudokus.sgp").string();
        fuzz::WriteRaw(file, std::string(image));
        TPoolQueues fromFile = start;
        FUZZ_REQUIRE(ReadPoolFromFile(file, fromFile) == result);
        FUZZ_REQUIRE(fromFile == queues);
    }

    // Round trip of what was taken in.
    const QByteArray written = EncodePool(queues);
    TPoolQueues again;
    FUZZ_REQUIRE(DecodePool(written, again));
    FUZZ_REQUIRE(again == queues);
    FUZZ_REQUIRE(EncodePool(again) == written);
    return 0;
}
