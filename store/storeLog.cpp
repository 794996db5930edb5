#include "store/storeLog.h"

#include <iostream>

namespace {

StoreLogSink& sink()
{
    static StoreLogSink installed;
    return installed;
}

}  // namespace

void setStoreLogSink(StoreLogSink newSink) { sink() = std::move(newSink); }

void storeLog(const std::string& line)
{
    if (sink()) {
        sink()(line);
    } else {
        std::cerr << "store: " << line << '\n';
    }
}
