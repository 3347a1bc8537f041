#pragma once
// Large storyboards for the benchmarks: the scenes of a corpus document, copied in turn until a size is
// reached, each copy after the first with its identifiers made unique.

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace bench {

// The shared corpus folder beside the source tree, found by one document in it.
inline std::string corpusFolder(const std::string& probe)
{
    for (const char* relative : {"/../shared/corpus", "/../../shared/corpus"}) {
        const std::string folder = std::string(ONDRIX_SOURCE_DIR) + relative;
        if (std::ifstream(folder + "/" + probe))
            return folder;
    }
    throw std::runtime_error("no corpus next to the source tree");
}

inline std::string contentsOf(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The values of the attributes that name objects and scenes.
inline std::unordered_set<std::string> identifiersOf(std::string_view xml)
{
    std::unordered_set<std::string> ids;
    for (std::string_view attribute : {" id=\"", " sceneID=\""}) {
        for (auto at = xml.find(attribute); at != std::string_view::npos; at = xml.find(attribute, at)) {
            at += attribute.size();
            const auto end = xml.find('"', at);
            if (end == std::string_view::npos)
                break;
            ids.emplace(xml.substr(at, end - at));
            at = end;
        }
    }
    return ids;
}

// The text with every attribute value that is one of the identifiers followed by the suffix.
inline std::string renamed(std::string_view text, const std::unordered_set<std::string>& ids, const std::string& suffix)
{
    std::string result;
    result.reserve(text.size() + text.size() / 8);
    std::size_t copied = 0;
    for (auto at = text.find("=\""); at != std::string_view::npos; at = text.find("=\"", at)) {
        at += 2;
        const auto end = text.find('"', at);
        if (end == std::string_view::npos)
            break;
        if (ids.count(std::string(text.substr(at, end - at)))) {
            result.append(text.substr(copied, end - copied));
            result += suffix;
            copied = end;
        }
        at = end + 1;
    }
    result.append(text.substr(copied));
    return result;
}

// A storyboard of about `targetBytes`: the document's scenes, in turn and again, each copy after the first
// with its identifiers made unique.
inline std::string scaledDocument(const std::string& xml, std::size_t targetBytes)
{
    const auto open = xml.find("<scenes>");
    const auto close = xml.rfind("</scenes>");
    if (open == std::string::npos || close == std::string::npos)
        throw std::runtime_error("no scenes in the document");
    const auto bodyStart = xml.find('\n', open) + 1;
    const std::string_view body = std::string_view(xml).substr(bodyStart, close - bodyStart);
    std::vector<std::string_view> scenes;
    constexpr std::string_view sceneEnd = "</scene>";
    std::size_t start = 0;
    for (auto at = body.find(sceneEnd); at != std::string_view::npos; at = body.find(sceneEnd, start)) {
        const auto end = body.find('\n', at);
        const auto stop = end == std::string_view::npos ? body.size() : end + 1;
        scenes.push_back(body.substr(start, stop - start));
        start = stop;
    }
    const std::string tail = std::string(body.substr(start)) + xml.substr(close);
    const auto ids = identifiersOf(body);

    std::string result = xml.substr(0, bodyStart);
    for (std::size_t i = 0; result.size() + tail.size() < targetBytes; ++i) {
        const auto copy = i / scenes.size();
        const auto scene = scenes[i % scenes.size()];
        if (copy == 0)
            result.append(scene);
        else
            result += renamed(scene, ids, "-c" + std::to_string(copy));
    }
    return result + tail;
}

}  // namespace bench
