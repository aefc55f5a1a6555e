// A print read against the inputs as they stand: the same texts in the same order give it, and
// nothing else does, however the texts are cut.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "observation/InputPrint.h"

namespace {

using observation::InputPrint;
using Texts = std::vector<std::string>;

std::string made(const Texts& texts) {
    InputPrint print;
    for (const std::string& t : texts) print.add(t);
    return std::move(print).made();
}

bool same(const std::string& print, const Texts& texts) {
    InputPrint read(print);
    for (const std::string& t : texts) read.add(t);
    return read.same();
}

TEST(InputPrint, OnlyTheSameTextsInTheSameOrderGiveThePrint) {
    const struct {
        const char* name;
        Texts at, now;
        bool same;
    } rows[] = {
        {"the same", {"12", "", "881.6"}, {"12", "", "881.6"}, true},
        {"nothing read, nothing read", {}, {}, true},
        {"a text changed", {"12", "", "881.6"}, {"12", "", "881.3"}, false},
        {"a text emptied", {"12", "5", "881.6"}, {"12", "", "881.6"}, false},
        {"the cut moved", {"ab", "c"}, {"a", "bc"}, false},
        {"an empty text added", {"12"}, {"12", ""}, false},
        {"a text fewer", {"12", "5"}, {"12"}, false},
        {"two swapped", {"5", "12"}, {"12", "5"}, false},
        {"a long text", {std::string(300, 'x')}, {std::string(300, 'x')}, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(same(made(row.at), row.now), row.same);
    }
}

}  // namespace
