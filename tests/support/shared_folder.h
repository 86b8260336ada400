// A data folder that other users may look into and that may hold a small disk of its own: the
// reliability tests run a writer as an unprivileged user and fill a tmpfs mounted in the folder.
#pragma once

#include <sys/mount.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "data_folder.h"

namespace plavendo::test_support {

class SharedFolderTest : public DataFolderTest {
protected:
    explicit SharedFolderTest(std::string prefix) : DataFolderTest(std::move(prefix)) {}

    void SetUp() override {
        DataFolderTest::SetUp();
        if (HasFatalFailure()) return;
        // An unprivileged child must be able to look in.
        std::filesystem::permissions(dir_, std::filesystem::perms(0755));
    }
    void TearDown() override {
        ::umount2((dir_ / "disk").c_str(), MNT_DETACH);  // the full-disk test's tmpfs, if any
        std::error_code ec;
        std::filesystem::permissions(dir_, std::filesystem::perms(0755), ec);
        DataFolderTest::TearDown();
    }

    // The names in the folder, sorted.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir_))
            names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
};

}  // namespace plavendo::test_support
