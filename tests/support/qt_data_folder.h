// A fresh data folder for each window test function: with the settings at their defaults, or with
// the records read from it under windows a test case opened once.
#pragma once

#include <QTemporaryDir>
#include <memory>

#include "core/data.h"
#include "core/startup.h"
#include "platform/ini_file.h"

namespace plavendo::test_support {

// Each gives null when the folder cannot be made; the caller verifies it, since only a test
// function can fail.

// The data folder a new temporary folder, nothing read from it yet.
inline std::unique_ptr<QTemporaryDir> NewDataFolder() {
    auto dir = std::make_unique<QTemporaryDir>();
    if (!dir->isValid()) return nullptr;
    dataDir = dir->path().toStdString();
    return dir;
}

// The settings at their defaults.
inline std::unique_ptr<QTemporaryDir> FreshDataFolder() {
    auto dir = NewDataFolder();
    if (dir) SetDefaults();
    return dir;
}

// No records yet: score.dat and Plavendo.ini read from the new folder, as start-up reads them.
// The settings in memory stay as the test case left them.
inline std::unique_ptr<QTemporaryDir> FreshRecordsFolder() {
    auto dir = NewDataFolder();
    if (!dir) return nullptr;
    LoadHiScore();
    LoadIni();
    return dir;
}

}  // namespace plavendo::test_support
