#include "model/fbx_hazards.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

namespace vantreval {
namespace {

using Link = std::pair<std::int64_t, std::int64_t>; // (child, parent)

// What the checks need of a file: its object links and which objects are
// skin clusters (the deformers that bind a mesh to one bone each).
struct LinkGraph {
    std::vector<Link> links;
    std::set<std::int64_t> clusters;
    bool cutShort = false; // an FBX text that ends inside an open block
    // A geometry's "Layer" without its index: the importer reads the index
    // without checking it is there and follows a null pointer.
    bool layerWithoutIndex = false;
};

// ASCII FBX: `Connections: { C: "OO", child, parent [, "property"] ... }`.
class AsciiTokens {
public:
    explicit AsciiTokens(std::string_view text) : text_(text) {}

    // The next token: a quoted string (quotes kept, so "{" is no brace), a
    // brace, or a word (a key keeps its trailing colon). None at the end of the text.
    std::optional<std::string_view> next() {
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == ';') {
                while (pos_ < text_.size() && text_[pos_] != '\n')
                    ++pos_;
            } else if (isSeparator(c)) {
                ++pos_;
            } else {
                break;
            }
        }
        if (pos_ >= text_.size()) return std::nullopt;
        const std::size_t start = pos_;
        if (text_[pos_] == '{' || text_[pos_] == '}') return text_.substr(pos_++, 1);
        if (text_[pos_] == '"') {
            const std::size_t end = text_.find('"', start + 1);
            pos_ = end == std::string_view::npos ? text_.size() : end + 1;
            return text_.substr(start, pos_ - start);
        }
        while (pos_ < text_.size() && !isSeparator(text_[pos_]) && !isDelimiter(text_[pos_])) {
            ++pos_;
            if (text_[pos_ - 1] == ':') break;
        }
        return text_.substr(start, pos_ - start);
    }

private:
    static bool isSeparator(char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ',' || c == '\0';
    }
    static bool isDelimiter(char c) { return c == ';' || c == '{' || c == '}' || c == '"'; }

    std::string_view text_;
    std::size_t pos_ = 0;
};

// An id as the importer reads it: the token's leading digits, whatever
// follows them ignored ("500abc" is 500), a number that wraps its 64 bits on
// the last digit read as 0, and no id without a leading digit.
std::optional<std::int64_t> asId(std::optional<std::string_view> token) {
    if (!token || token->empty() || token->front() < '0' || token->front() > '9')
        return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : *token) {
        if (c < '0' || c > '9') break;
        const std::uint64_t next = value * 10 + static_cast<std::uint64_t>(c - '0');
        if (next < value) return 0;
        value = next;
    }
    return static_cast<std::int64_t>(value);
}

// ASCII FBX: `Objects: { Deformer: id, "SubDeformer::name", "Cluster" {...} ... }`
// and `Connections: { C: "OO", child, parent [, "property"] ... }`.
LinkGraph asciiGraph(std::string_view text) {
    LinkGraph graph;
    AsciiTokens tokens(text);
    int depth = 0;
    std::string_view lastKey; // the latest key at the top level
    std::string_view section; // the top-level block being read
    bool fbxSections = false; // a key only FBX files have
    bool layerKey = false;    // the token before was "Layer:"
    while (const auto next = tokens.next()) {
        const std::string_view token = *next;
        if (layerKey && (token == "{" || token == "}" || token.ends_with(':')))
            graph.layerWithoutIndex = true;
        layerKey = token == "Layer:";
        if (token == "{") {
            if (++depth == 1) section = lastKey;
        } else if (token == "}") {
            if (--depth == 0) section = {};
        } else if (depth == 0) {
            // A block belongs to the latest key; values after the key
            // ("Connections: $ {") do not rename it.
            if (token.ends_with(':')) lastKey = token;
            fbxSections = fbxSections || token == "FBXHeaderExtension:" || token == "Objects:" ||
                          token == "Connections:";
        } else if (depth == 1 && section == "Connections:" && token == "C:") {
            tokens.next(); // "OO", "OP", ...
            const auto child = asId(tokens.next());
            const auto parent = asId(tokens.next());
            if (child && parent) graph.links.emplace_back(*child, *parent);
        } else if (depth == 1 && section == "Objects:" && token == "Deformer:") {
            const auto id = asId(tokens.next());
            tokens.next(); // its name
            const auto type = tokens.next();
            if (id && type == "\"Cluster\"") graph.clusters.insert(*id);
        }
    }
    // The importer rejects such a file too, but leaks what it parsed of it,
    // and its message (a token, line and column) does not say the file is cut.
    graph.cutShort = fbxSections && depth > 0;
    graph.layerWithoutIndex = graph.layerWithoutIndex || layerKey;
    return graph;
}

// Binary FBX: a tree of records, each with its end offset, its property
// count and length, its name, its properties and then its children.
class BinaryRecords {
public:
    explicit BinaryRecords(std::span<const unsigned char> file) : file_(file) {}

    // The importer takes a file for binary FBX by these 18 bytes alone; the
    // five after them, which should be "  \0\x1a\0", it does not check.
    static constexpr std::string_view magic{"Kaydara FBX Binary"};

    LinkGraph graph() {
        LinkGraph found;
        if (file_.size() < 27) return found;
        wide_ = readU32(23) >= 7500;
        std::uint64_t offset = 27;
        while (const auto record = readRecord(offset)) {
            if (record->name == "Connections" || record->name == "Objects") {
                std::uint64_t child = record->childrenOffset;
                while (child < record->end) {
                    const auto c = readRecord(child);
                    if (!c || c->end > record->end) break;
                    if (c->name == "C") addLink(*c, found.links);
                    if (c->name == "Deformer") addCluster(*c, found.clusters);
                    if (c->name == "Geometry" && hasLayerWithoutIndex(*c))
                        found.layerWithoutIndex = true;
                    child = c->end;
                }
            }
            offset = record->end;
        }
        return found;
    }

private:
    struct Record {
        std::uint64_t end = 0;
        std::uint64_t propertyCount = 0;
        std::uint64_t propertiesOffset = 0;
        std::uint64_t childrenOffset = 0;
        std::string_view name;
    };

    bool has(std::uint64_t offset, std::uint64_t bytes) const {
        return offset <= file_.size() && bytes <= file_.size() - offset;
    }

    std::uint64_t readLittle(std::uint64_t offset, int bytes) const {
        std::uint64_t value = 0;
        for (int i = bytes - 1; i >= 0; --i)
            value = value << 8 | file_[offset + i];
        return value;
    }
    std::uint64_t readU32(std::uint64_t offset) const { return readLittle(offset, 4); }

    // A record that lies fully inside the file and ends after it begins; none
    // for the closing null record or anything broken.
    std::optional<Record> readRecord(std::uint64_t offset) const {
        const int field = wide_ ? 8 : 4;
        if (!has(offset, 3 * field + 1)) return std::nullopt;
        Record record;
        record.end = readLittle(offset, field);
        record.propertyCount = readLittle(offset + field, field);
        const std::uint64_t propertyBytes = readLittle(offset + 2 * field, field);
        const std::uint64_t nameLength = file_[offset + 3 * field];
        record.propertiesOffset = offset + 3 * field + 1 + nameLength;
        if (record.end <= offset || record.end > file_.size() ||
            !has(offset + 3 * field + 1, nameLength) ||
            !has(record.propertiesOffset, propertyBytes))
            return std::nullopt;
        record.name = std::string_view(
            reinterpret_cast<const char*>(file_.data() + offset + 3 * field + 1), nameLength);
        record.childrenOffset = record.propertiesOffset + propertyBytes;
        return record;
    }

    // A string property's text, or none when the property there is no string.
    std::optional<std::string_view> stringAt(std::uint64_t at, std::uint64_t end) const {
        if (!has(at, 5) || at + 5 > end || file_[at] != 'S') return std::nullopt;
        const std::uint64_t length = readU32(at + 1);
        if (!has(at + 5, length) || at + 5 + length > end) return std::nullopt;
        return std::string_view(reinterpret_cast<const char*>(file_.data() + at + 5), length);
    }

    // A 64-bit integer property, or none.
    std::optional<std::int64_t> idAt(std::uint64_t at, std::uint64_t end) const {
        if (!has(at, 9) || at + 9 > end || file_[at] != 'L') return std::nullopt;
        return static_cast<std::int64_t>(readLittle(at + 1, 8));
    }

    bool hasLayerWithoutIndex(const Record& geometry) const {
        for (std::uint64_t child = geometry.childrenOffset; child < geometry.end;) {
            const auto c = readRecord(child);
            if (!c || c->end > geometry.end) break;
            if (c->name == "Layer" && c->propertyCount == 0) return true;
            child = c->end;
        }
        return false;
    }

    // C: a string ("OO", "OP", ...), then the child and parent ids.
    void addLink(const Record& record, std::vector<Link>& links) const {
        const auto type = stringAt(record.propertiesOffset, record.childrenOffset);
        if (!type) return;
        const std::uint64_t at = record.propertiesOffset + 5 + type->size();
        const auto child = idAt(at, record.childrenOffset);
        const auto parent = idAt(at + 9, record.childrenOffset);
        if (child && parent) links.emplace_back(*child, *parent);
    }

    // Deformer: the id, the name, then the type ("Cluster", "Skin", ...).
    void addCluster(const Record& record, std::set<std::int64_t>& clusters) const {
        const auto id = idAt(record.propertiesOffset, record.childrenOffset);
        const auto name = stringAt(record.propertiesOffset + 9, record.childrenOffset);
        if (!id || !name) return;
        const auto type =
            stringAt(record.propertiesOffset + 9 + 5 + name->size(), record.childrenOffset);
        if (type == "Cluster") clusters.insert(*id);
    }

    std::span<const unsigned char> file_;
    bool wide_ = false;
};

// Depth-first search from every object along child -> parent links.
bool hasLoop(const std::vector<Link>& links) {
    std::map<std::int64_t, std::vector<std::int64_t>> parents;
    for (const auto& [child, parent] : links)
        parents[child].push_back(parent);
    enum class Mark { unseen, open, done };
    std::map<std::int64_t, Mark> marks;
    for (const auto& [start, unused] : parents) {
        if (marks[start] != Mark::unseen) continue;
        // (object, index of the next parent to follow)
        std::vector<std::pair<std::int64_t, std::size_t>> stack{{start, 0}};
        marks[start] = Mark::open;
        while (!stack.empty()) {
            auto& [object, next] = stack.back();
            const auto found = parents.find(object);
            if (found == parents.end() || next >= found->second.size()) {
                marks[object] = Mark::done;
                stack.pop_back();
                continue;
            }
            const std::int64_t parent = found->second[next++];
            Mark& mark = marks[parent];
            if (mark == Mark::open) return true;
            if (mark == Mark::unseen) {
                mark = Mark::open;
                stack.emplace_back(parent, 0);
            }
        }
    }
    return false;
}

// Assimp gives each mesh one bone record per bone name and lists it once per
// cluster of the mesh's skin: two clusters of one skin on the same bone, or
// one cluster linked to its skin twice, put the record in the list twice, and
// it is freed twice.
bool bonesBoundTwice(const LinkGraph& graph) {
    std::map<std::int64_t, std::vector<std::int64_t>> skinsOfCluster; // one entry per link
    std::map<std::int64_t, std::set<std::int64_t>> clustersOfBone;
    for (const auto& [child, parent] : graph.links) {
        if (graph.clusters.count(child)) skinsOfCluster[child].push_back(parent);
        if (graph.clusters.count(parent)) clustersOfBone[child].insert(parent);
    }
    for (const auto& [bone, clusters] : clustersOfBone) {
        std::set<std::int64_t> skins;
        for (const std::int64_t cluster : clusters)
            for (const std::int64_t skin : skinsOfCluster[cluster])
                if (!skins.insert(skin).second) return true;
    }
    return false;
}

} // namespace

std::string fbxImporterHazard(std::span<const unsigned char> file) {
    const std::string_view text(reinterpret_cast<const char*>(file.data()), file.size());
    const LinkGraph graph = text.substr(0, BinaryRecords::magic.size()) == BinaryRecords::magic
                                ? BinaryRecords(file).graph()
                                : asciiGraph(text);
    if (graph.cutShort) return "the FBX file ends inside an open block: it is cut short";
    if (graph.layerWithoutIndex) return "a layer of the FBX geometry has no index";
    if (hasLoop(graph.links)) return "the file's FBX nodes link back to themselves";
    if (bonesBoundTwice(graph)) return "two skin clusters of one mesh bind the same bone";
    return {};
}

} // namespace vantreval
