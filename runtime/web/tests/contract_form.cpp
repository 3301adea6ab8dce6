// The forms of the faces' contract (runtime/tests/face_contract_forms.h) as a page, so that the
// browser test runs the contract's cases on this face too. The page's address names the form:
//
//     contract_form/?form=track         Alt+V moves the picture and pumps
//     contract_form/?form=news&case=N   the first button's click is the news case N
//     contract_form/?form=paint         Alt+V holds the window to the reference picture
//
// What the program finds is left for the test in window.contract: newsRows, the news cases with
// what each must tell; atPump, what the track's window showed at the pump against what it must;
// paint, the painted window against the reference that the test put in contract.reference (width,
// height and the RGB pixels in base64). An empty text where the window passes, else the first
// pixel that fails. The window is read from the canvas of the page, in its own pixels: the test
// opens the page at a device pixel ratio of 1.
#include "launch.h"
#include "make_face.h"
#include "program.h"
#include "tests/face_contract_forms.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <string>

using namespace face_contract;

namespace {

// clang-format off
// The value that the page's address names under the key, or an empty text.
EM_JS(char*, pageParameter, (const char* key), {
    const value = new URLSearchParams(location.search).get(UTF8ToString(key)) || "";
    const size = lengthBytesUTF8(value) + 1;
    const text = _malloc(size);
    stringToUTF8(value, text, size);
    return text;
});
EM_JS(void, pageAddNewsRow, (const char* row, const char* told), {
    window.contract = window.contract || { newsRows: [] };
    const captions = UTF8ToString(told);
    window.contract.newsRows.push({ row: UTF8ToString(row), told: captions ? captions.split("\n") : [] });
});
EM_JS(void, pageFound, (const char* key, const char* difference), {
    window.contract[UTF8ToString(key)] = UTF8ToString(difference);
});
// The canvas's pixels as RGBA, row by row from the top, in a block that the caller frees.
EM_JS(unsigned char*, pageCanvasPixels, (int* width, int* height), {
    const canvas = document.getElementById("drawn");
    const rgba = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    HEAP32[width >> 2] = canvas.width;
    HEAP32[height >> 2] = canvas.height;
    const pixels = _malloc(rgba.length);
    HEAPU8.set(rgba, pixels);
    return pixels;
});
// The reference as RGB, row by row from the top, in a block that the caller frees; none if the
// test has put none in the page.
EM_JS(unsigned char*, pageReferencePixels, (int* width, int* height), {
    const reference = window.contract.reference;
    if (!reference) return 0;
    const rgb = Uint8Array.from(atob(reference.rgb), (c) => c.charCodeAt(0));
    HEAP32[width >> 2] = reference.width;
    HEAP32[height >> 2] = reference.height;
    const pixels = _malloc(rgb.length);
    HEAPU8.set(rgb, pixels);
    return pixels;
});
// clang-format on

std::string parameter(const char* key) {
    char* text = pageParameter(key);
    std::string value = text;
    std::free(text);
    return value;
}

form::Picture picture(unsigned char* (*read)(int*, int*), int channels) {
    int width = 0;
    int height = 0;
    unsigned char* pixels = read(&width, &height);
    form::Picture picture{pixels ? width : 0, pixels ? height : 0};
    picture.pixels.reserve(std::size_t(picture.width) * picture.height);
    for (std::size_t at = 0; at < std::size_t(picture.width) * picture.height; ++at) {
        const unsigned char* pixel = pixels + at * channels;
        picture.pixels.push_back({pixel[0], pixel[1], pixel[2]});
    }
    std::free(pixels);
    return picture;
}

form::Picture shown() {
    return picture(pageCanvasPixels, 4);
}

struct TrackPage final : form::ProgramWindow {
    TrackPage() {
        f.atPump = [this] { pageFound("atPump", f.differenceAtPump(shown()).c_str()); };
    }
    form::Form& form() override { return f.window; }

    TrackForm f;
};

struct NewsPage final : form::ProgramWindow {
    explicit NewsPage(const NewsCase* news) {
        if (news)
            f.first.onClick([this, news] { news->action(f); });
    }
    form::Form& form() override { return f.window; }

    NewsForm f;
};

struct PaintPage final : form::ProgramWindow {
    PaintPage() {
        f.window.onShortcut({'V'}, [this] {
            const form::Picture reference = picture(pageReferencePixels, 3);
            pageFound("paint", reference.isNull()
                                   ? "the page holds no reference"
                                   : f.differenceFromReference(shown(), reference).c_str());
        });
    }
    form::Form& form() override { return f.window; }

    PaintForm f;
};

std::unique_ptr<form::ProgramWindow> pageNamed(const std::string& name) {
    if (name == "track")
        return std::make_unique<TrackPage>();
    if (name == "paint")
        return std::make_unique<PaintPage>();
    const std::string which = parameter("case");
    const std::size_t index = which.empty() ? newsCases().size() : std::stoul(which);
    return std::make_unique<NewsPage>(index < newsCases().size() ? &newsCases()[index] : nullptr);
}

} // namespace

int main(int argc, char* argv[]) {
    for (const NewsCase& news : newsCases()) {
        std::string told;
        for (const std::string& caption : news.told)
            told += (told.empty() ? "" : "\n") + caption;
        pageAddNewsRow(news.row, told.c_str());
    }
    const form::ProgramIdentity identity{
        .name = "contract_form", .displayName = "Vertrag", .id = "contract_form"};
    return form::runProgram(form::makeFace(argc, argv, identity),
                            [name = parameter("form")] { return pageNamed(name); });
}
