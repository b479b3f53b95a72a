// Robustness test helper: a private copy of the game's assets folder in
// which single files are damaged the ways a user's disk, an interrupted
// download or a careless edit damages them. The copy is removed with the
// object.
#pragma once

#include "tests/support/ShippedAssetsCopy.h"

#include <string>

enum class Damage {
    Missing,      // the file is gone
    Empty,        // zero bytes
    Truncated,    // only the first half of the file is left
    RandomBytes,  // as many random bytes as the file had
    Binary,       // 64 KiB of random bytes, NULs and line feeds among them
    HugeNumbers,  // level codes at and beyond the range of unsigned int
    LongLines,    // level lines of megabytes each after a short first row
    WideRow,      // a first row of megabytes: over a million columns, few bricks
    BrokenSource, // shader text that does not compile
    Unlinkable,   // shader text that compiles but does not link (no main)
    // Image headers of each format that claim more than any image may hold
    // (16384 x 16384 and up), followed by a few bytes or none.
    HugePng,
    HugeJpeg,
    HugeBmp, // 2147483647 x 2147483647 in 66 bytes
    HugeTga, // 65535 x 65535 in the 18 header bytes
    HugePsd,
    HugeHdr,
    HugeDds,
    TinyTga, // a whole 1 x 1 TGA of 21 bytes, whatever the file's name says
    // No regular file, and files without end.
    Fifo,       // a named pipe that no one writes to: a plain open waits for ever
    DevZero,    // a symbolic link to /dev/zero, which never ends
    HugeSparse, // the file's own bytes followed by a hole up to 1 GiB
};

// The crafted image headers above, one of each format.
inline constexpr Damage kHugeImages[] = {Damage::HugePng, Damage::HugeJpeg, Damage::HugeBmp,
                                         Damage::HugeTga, Damage::HugePsd,  Damage::HugeHdr,
                                         Damage::HugeDds};

const char* DamageName(Damage damage);

// A copy of the shipped assets in a fresh temporary folder, to damage.
class DamagedAssets {
public:
    // The folder to start the program in.
    const std::string& Path() const { return mFolder.Path(); }

    // Damages the file at `relativePath` (such as "textures/block.png").
    // Random contents are seeded from the path, so a failing case gives the
    // same bytes on every run.
    void Apply(const std::string& relativePath, Damage damage) const;

private:
    std::string ReadOriginal(const std::string& relativePath) const;

    ShippedAssetsCopy mFolder;
};
