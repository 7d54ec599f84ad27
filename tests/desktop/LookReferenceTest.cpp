// The look of the world against reviewed reference pictures: the three stands of the main view,
// the canal, the lit hall, a lock close-up, and the title picture (itself a view of the world).
// Each is one camera's view without the UI, rendered by the real binary without a screen, and
// must match its reference within a tolerance, so that a change of look is a deliberate update
// of the references. After a reviewed change of the world or of its look, regenerate them all:
//
//     ESCAPEROOM_UPDATE_REFERENCES=1 build/escaperoom_desktop_tests --gtest_filter='Look*'
//
// and look at every picture before committing it.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = fs::path(ESCAPEROOM_ASSETS) / "..";

struct Look {
    const char* name;
    const char* reference;  // under the source tree
    const char* camera;
    const char* script;  // driver lines run before the picture ("" none)
    int width, height;
};

// The playthrough up to the gears that light the hall, as the first lines of a script.
std::string PlaythroughUpTo(const std::string& stepName) {
    std::ifstream in(kRoot / "tests/scripts/playthrough.txt");
    std::string line, text;
    while (std::getline(in, line)) {
        if (line.rfind("#> ", 0) == 0 && line.find(" " + stepName) != std::string::npos) break;
        text += line + "\n";
    }
    return text;
}

const Look kLooks[] = {
    {"stand0", "tests/desktop/references/stand0.png", "MainCamera", "", 360, 640},
    {"stand1", "tests/desktop/references/stand1.png", "MainCamera",
     "press RightButton\nadvance 2\n", 360, 640},
    {"stand2", "tests/desktop/references/stand2.png", "MainCamera",
     "press RightButton\nadvance 2\npress RightButton\nadvance 2\n", 360, 640},
    {"canal", "tests/desktop/references/canal.png", "Cam_Canal", "", 360, 640},
    {"hall", "tests/desktop/references/hall.png", "HallCamera", "playthrough:PlasticPanel", 360,
     640},
    {"lock", "tests/desktop/references/lock.png", "Cam_Door1Lock", "", 360, 640},
    {"title", "assets/pictures/title_ruin.png", "Cam_Canal", "", 768, 384},
};

struct Png {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    bool Load(const fs::path& file) {
        int n = 0;
        unsigned char* p = stbi_load(file.c_str(), &width, &height, &n, 3);
        if (!p) return false;
        rgb.assign(p, p + static_cast<size_t>(width) * height * 3);
        stbi_image_free(p);
        return true;
    }
};

// How far two pictures of one size lie apart: the mean difference of a channel (0 ... 255) and
// the share of pixels whose channels differ by more than 48 together.
struct Difference {
    double mean = 0, changed = 0;
};

Difference Compare(const Png& a, const Png& b) {
    Difference d;
    const size_t pixels = a.rgb.size() / 3;
    size_t sum = 0, changed = 0;
    for (size_t i = 0; i < pixels; ++i) {
        int px = 0;
        for (int c = 0; c < 3; ++c) px += std::abs(a.rgb[i * 3 + c] - b.rgb[i * 3 + c]);
        sum += static_cast<size_t>(px);
        changed += px > 48;
    }
    d.mean = static_cast<double>(sum) / static_cast<double>(pixels * 3);
    d.changed = static_cast<double>(changed) / static_cast<double>(pixels);
    return d;
}

// Renders the look into `file`; false when the binary fails.
bool Render(const Look& look, const fs::path& dir, const fs::path& file) {
    std::string script = look.script;
    std::string scene = "--scene MainScene";
    if (script.rfind("playthrough:", 0) == 0) {  // the playthrough starts on the title
        script = PlaythroughUpTo(script.substr(12));
        scene = "";
    }
    const fs::path scriptFile = dir / "script.txt";
    std::ofstream(scriptFile) << script;
    const std::string command = std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \"") +
                                ESCAPEROOM_BINARY + "\" --data-dir \"" + (dir / "data").string() +
                                "\" " + scene + " --width " + std::to_string(look.width) +
                                " --height " + std::to_string(look.height) + " --script \"" +
                                scriptFile.string() + "\" --after 0.5 --camera " + look.camera +
                                " --screenshot \"" + file.string() + "\" > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class LookReference : public ::testing::TestWithParam<Look> {};

TEST_P(LookReference, MatchesItsReviewedPicture) {
    const Look& look = GetParam();
    const fs::path dir = fs::temp_directory_path() /
                         ("escaperoom-look-" + std::to_string(::getpid()) + "-" + look.name);
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    const fs::path shot = dir / "shot.png";
    ASSERT_TRUE(Render(look, dir, shot)) << look.name;
    const fs::path reference = kRoot / look.reference;
    if (std::getenv("ESCAPEROOM_UPDATE_REFERENCES")) {
        fs::copy_file(shot, reference, fs::copy_options::overwrite_existing);
        std::printf("updated %s\n", reference.c_str());
    }
    Png got, want;
    ASSERT_TRUE(got.Load(shot));
    ASSERT_TRUE(want.Load(reference)) << "no reference " << reference;
    ASSERT_EQ(got.width, want.width);
    ASSERT_EQ(got.height, want.height);
    const Difference d = Compare(got, want);
    EXPECT_LE(d.mean, 2.0) << look.name << " differs from " << reference << " (kept in " << shot
                           << ")";
    EXPECT_LE(d.changed, 0.01) << look.name << ": share of changed pixels";
    if (!HasFailure()) fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Look, LookReference, ::testing::ValuesIn(kLooks),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
