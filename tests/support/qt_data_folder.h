// A fresh data folder for each window test function, with the settings at their defaults.
#pragma once

#include <QTemporaryDir>
#include <memory>

#include "core/data.h"
#include "core/startup.h"

namespace plavendo::test_support {

// Null when the folder cannot be made; the caller verifies it, since only a test function can fail.
inline std::unique_ptr<QTemporaryDir> FreshDataFolder() {
    auto dir = std::make_unique<QTemporaryDir>();
    if (!dir->isValid()) return nullptr;
    dataDir = dir->path().toStdString();
    SetDefaults();
    return dir;
}

}  // namespace plavendo::test_support
