// Text from outside: line splitting in the GUI font (as tooltips and text areas split it), and
// the string library's readers of tag files and quoted values. The first two bytes set the width
// and the delimiters; the rest is the text.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/font.h"
#include "base/textutil.h"

namespace {

const std::string& guifont() {
    static const std::string path = [] {
        const char* d = getenv("DVH4_DATA");
        return std::string(d ? d : "build/fuzz/data") + "/guifont.ttf";
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const float maxw = 1.0f + data[0] * 4.0f;
    const char open = static_cast<char>(data[1]), close = static_cast<char>(data[1] ^ 0x5A);
    std::vector<char> text(data + 2, data + size);
    text.push_back(0);
    SplitText(guifont().c_str(), 10.0f + data[0] % 20, data[1] % 4, text.data(), maxw, TEXT_FOREIGN);

    char dst[64];
    std::vector<char> work = text;
    getquotedstr2(dst, work.data(), sizeof dst, open, close, data[0] & 1);
    getquotedstr(dst, text.data(), sizeof dst);
    work = text;
    gettag(work.data(), static_cast<int>(work.size()), (data[0] & 2) ? "Options" : nullptr, "key", dst, sizeof dst, 0);
    char head[64], tail[64];
    splitstringonmarker(text.data(), "==", head, sizeof head, tail, sizeof tail);
    return 0;
}
