#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace puzzle_test {

// One line of data/brick_mesh_counts.txt: a configuration and the counts
// that data/brick_mesh_counts.py computed for it with a model of its own.
struct ReferenceCase {
    std::string kind;
    std::map<std::string, std::string> values;

    int32_t Int(const std::string& key) const { return std::stoi(values.at(key)); }
    float Float(const std::string& key) const { return std::stof(values.at(key)); }
    std::string Name() const {
        return kind + " columns=" + values.at("columns") +
               " ringDetail=" + values.at("ringDetail") + " bevel=" + values.at("bevel") +
               " shrink=" + values.at("shrink");
    }
};

// The lines of one kind ("brick", "anvil"), in file order.
inline std::vector<ReferenceCase> ReadReferenceCases(const std::string& kind) {
    const auto path =
        std::filesystem::path(__FILE__).parent_path() / "data" / "brick_mesh_counts.txt";
    std::ifstream in(path);
    EXPECT_TRUE(in.good()) << path;
    std::vector<ReferenceCase> cases;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        ReferenceCase c;
        words >> c.kind;
        if (c.kind != kind) continue;
        std::string pair;
        while (words >> pair) {
            const auto eq = pair.find('=');
            c.values[pair.substr(0, eq)] = pair.substr(eq + 1);
        }
        cases.push_back(std::move(c));
    }
    return cases;
}

}  // namespace puzzle_test
