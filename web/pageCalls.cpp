#include "web/pageCalls.h"

#include <emscripten.h>

namespace {

EM_JS(void, jsLog, (const char* line), { Module.numberplacePage.log(UTF8ToString(line)); });
EM_JS(void, jsOpen, (const char* url), { Module.numberplacePage.openInNewTab(UTF8ToString(url)); });
EM_JS(int, jsCanShare, (), { return Module.numberplacePage.canShare() ? 1 : 0; });
EM_JS(void, jsShare, (const char* text, const char* picture),
      { Module.numberplacePage.share(UTF8ToString(text), UTF8ToString(picture)); });
EM_JS(void, jsStore, (), { Module.numberplacePage.storeIfChanged(); });
EM_JS(void, jsStoreBlocks, (const char* path, const uint32_t* blocks, int count),
      { Module.numberplacePage.storeBlocks(UTF8ToString(path), HEAPU32.slice(blocks >> 2, (blocks >> 2) + count)); });
EM_JS(int, jsStoring, (), { return Module.numberplacePage.storing() ? 1 : 0; });
EM_JS(void, jsLaunched, (), { Module.numberplacePage.launched(); });
EM_JS(void, jsCannotLaunch, (), { Module.numberplacePage.cannotLaunch(); });
EM_JS(void, jsLeave, (), { Module.numberplacePage.leave(); });

}  // namespace

namespace page {

void log(const std::string& line) { jsLog(line.c_str()); }
void openInNewTab(const std::string& url) { jsOpen(url.c_str()); }
bool canShare() { return jsCanShare() != 0; }
void share(const std::string& text, const std::string& picturePath) { jsShare(text.c_str(), picturePath.c_str()); }
void storeIfChanged() { jsStore(); }
void storeBlocks(const std::string& path, const std::vector<uint32_t>& blocks)
{
    jsStoreBlocks(path.c_str(), blocks.data(), int(blocks.size()));
}
bool storing() { return jsStoring() != 0; }
void launched() { jsLaunched(); }
void cannotLaunch() { jsCannotLaunch(); }
void leave() { jsLeave(); }

}  // namespace page
