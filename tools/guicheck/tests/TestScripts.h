/*
 * Collects a folder's .txt file names in sorted order, so the tests don't depend on the order
 * readdir delivers. Recursive calls keep `folder` fixed and grow `prefix`, so names stay relative
 * to `folder`. One that cannot be opened yields an empty list, just like one without scripts.
 */
#pragma once
// The scripts of a folder (its top level only: sub-folders hold included parts and data).
#include <dirent.h>

#include <algorithm>
#include <string>
#include <vector>

inline std::vector<std::string> scriptsIn(const std::string& folder, bool recursive = false,
                                          const std::string& prefix = "") {
    std::vector<std::string> names;
    DIR* directory = opendir((folder + "/" + prefix).c_str());
    if (!directory) return names;
    while (dirent* entry = readdir(directory)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        if (entry->d_type == DT_DIR) {
            if (!recursive) continue;
            std::vector<std::string> inner = scriptsIn(folder, true, prefix + name + "/");
            names.insert(names.end(), inner.begin(), inner.end());
        } else if (name.size() > 4 && name.compare(name.size() - 4, 4, ".txt") == 0) {
            names.push_back(prefix + name);
        }
    }
    closedir(directory);
    std::sort(names.begin(), names.end());
    return names;
}
