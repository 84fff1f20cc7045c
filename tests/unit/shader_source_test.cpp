// Shared GLSL put into shader sources: which lines are replaced, how the
// result keeps #version first and the driver's line numbers true, and what
// stops the program.
#include "render/shader_source.h"
#include "support/temp_tree.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <vector>

namespace {

using ::testing::HasSubstr;
using vantreval::expandIncludes;
using vantreval::readShaderFile;
using vantreval::testing::TempTree;

// A reader over a few files that notes what it was asked for.
struct FakeFiles {
    std::map<std::string, std::string> files = {
        {"assets/shaders/light.glsl", "float light() { return 1.0; }\n"},
        {"assets/shaders/unended.glsl", "float unended() { return 2.0; }"},
        {"assets/shaders/nests.glsl", "float nests();\n#include \"light.glsl\"\n"},
    };
    std::vector<std::string> asked;
    vantreval::ShaderFileReader reader() {
        return [this](const std::string& path) {
            asked.push_back(path);
            return files.at(path);
        };
    }
};

struct ExpansionCase {
    const char* name;
    std::string source;
    std::string text;  // expected text; "" when an error is expected
    std::string error; // a part of the expected error
    std::vector<std::string> asked;
};

TEST(ShaderIncludes, ExpandsOneLevelAndRefusesTheRest) {
    const std::vector<ExpansionCase> cases = {
        {"no include leaves the text as it is, unended last line too",
         "#version 430 core\nvoid main() {}",
         "#version 430 core\nvoid main() {}",
         "",
         {}},
        {"an include is framed by #line: its own lines, then the includer's",
         "#version 430 core\n#include \"light.glsl\"\nvoid main() {}\n",
         "#version 430 core\n#line 1 1\nfloat light() { return 1.0; }\n#line 3 0\n"
         "void main() {}\n",
         "",
         {"assets/shaders/light.glsl"}},
        {"blanks around the directive, a CR line end, a file without a last line end",
         "#version 430 core\r\n  #  include  \"unended.glsl\" \r\n#include \"light.glsl\"\n",
         "#version 430 core\r\n#line 1 1\nfloat unended() { return 2.0; }\n#line 3 0\n"
         "#line 1 2\nfloat light() { return 1.0; }\n#line 4 0\n",
         "",
         {"assets/shaders/unended.glsl", "assets/shaders/light.glsl"}},
        {"an include inside an included file is refused",
         "#version 430 core\n#include \"nests.glsl\"\n",
         "",
         "assets/shaders/nests.glsl line 2: an included file includes no other file",
         {"assets/shaders/nests.glsl"}},
        {"a name not in double quotes is refused before anything is read",
         "#version 430 core\n#include <light.glsl>\n",
         "",
         "line 2: #include <light.glsl> does not name its file in double quotes",
         {}},
        {"an include word that is no directive stays",
         "// #include \"light.glsl\"\nint includes;\n",
         "// #include \"light.glsl\"\nint includes;\n",
         "",
         {}},
    };
    for (const ExpansionCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeFiles files;
        const auto expanded = expandIncludes(c.source, files.reader());
        EXPECT_EQ(expanded.text, c.text);
        if (c.error.empty())
            EXPECT_EQ(expanded.error, "");
        else
            EXPECT_THAT(expanded.error, HasSubstr(c.error));
        EXPECT_EQ(files.asked, c.asked);
    }
}

// Stage files live in a scratch directory beside the executable, where the
// asset search starts; included files come from assets/shaders.
class ShaderFileRead : public ::testing::Test {
protected:
    TempTree tree{VANTREVAL_BINARY_DIR};
    std::string relative(const std::string& name) const {
        return tree.path().filename().string() + "/" + name;
    }
};

TEST_F(ShaderFileRead, TheGamesSharedFilesArePutInAndVersionStaysFirst) {
    tree.write("glow.frag", "#version 430 core\n#include \"bloom.glsl\"\nvoid main() {}\n");
    const std::string text = readShaderFile(relative("glow.frag"));
    EXPECT_TRUE(text.starts_with("#version 430 core\n#line 1 1\n")) << text;
    EXPECT_THAT(text, HasSubstr("vec4 bloomPart(vec3 color)"));
    EXPECT_TRUE(text.ends_with("#line 3 0\nvoid main() {}\n")) << text;
}

// A missing include is reported exactly as a missing stage file is: the
// path in the asset tree, then a stop with status 1.
TEST_F(ShaderFileRead, MissingIncludeStopsLikeAMissingStage) {
    tree.write("needs.frag", "#version 430 core\n#include \"nowhere.glsl\"\n");
    const std::vector<std::pair<std::string, std::string>> cases = {
        {relative("needs.frag"), "Could not find shader file: assets/shaders/nowhere.glsl\n"},
        {relative("absent.frag"), "Could not find shader file: " + relative("absent.frag") + "\n"},
    };
    for (const auto& [stage, message] : cases) {
        SCOPED_TRACE(stage);
        EXPECT_EXIT(
            {
                std::cout.rdbuf(std::cerr.rdbuf());
                (void)readShaderFile(stage);
            },
            ::testing::ExitedWithCode(1), HasSubstr(message));
    }
}

} // namespace
