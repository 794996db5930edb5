#pragma once

#include <map>
#include <string>

// The inputs text the play screen saves for a puzzle (81 digits, "0" blank): one member per
// blank mass, keys in byte order, each {"memo":[...],"number":"..."}. `numbers` gives a mass
// its number, `memos` its memo digits in order ("13" is ["1","3"]); other blanks are empty.
std::string savedInputsText(const std::string& question, const std::map<int, std::string>& numbers,
                            const std::map<int, std::string>& memos = {});
