#include "cli/catalogue.hpp"

#include <algorithm>
#include <charconv>
#include <functional>
#include <initializer_list>
#include <limits>
#include <utility>

#include "assets/asset_table.hpp"
#include "core/json_reader.hpp"
#include "core/json_text.hpp"

namespace kavio {
namespace {

constexpr std::string_view kDocument = "/scripts/catalogue.json";

using ValueReader = std::function<Status(JsonReader& value)>;

Status with_context(std::string_view where, Status status) {
    if (status) return status;
    return Error{std::string(where) + ": " + status.error()};
}

Status skip(JsonReader& value) {
    auto skipped = value.skip_value();
    return skipped ? ok() : Status(Error{skipped.error()});
}

// The object here, each member named in `fields` handed to its reader and
// every other member passed over; each named member must be there.
Status read_fields(JsonReader& reader, std::initializer_list<std::pair<std::string_view, ValueReader>> fields) {
    if (reader.peek() != '{') return Error{"not an object"};
    std::vector<std::string_view> seen;
    Status read = reader.read_object([&](std::string_view key, JsonReader& value) -> Status {
        const auto* field = std::find_if(fields.begin(), fields.end(), [key](const auto& f) { return f.first == key; });
        if (field == fields.end() || std::find(seen.begin(), seen.end(), field->first) != seen.end()) {
            return skip(value);
        }
        seen.push_back(field->first);
        return with_context(field->first, field->second(value));
    });
    if (!read) return read;
    for (const auto& field : fields) {
        if (std::find(seen.begin(), seen.end(), field.first) == seen.end())
            return Error{"no " + std::string(field.first)};
    }
    return ok();
}

// The array here, each element handed to `element` with its index.
Status read_list(JsonReader& reader, const std::function<Status(JsonReader&)>& element) {
    if (reader.peek() != '[') return Error{"not an array"};
    std::size_t index = 0;
    return reader.read_array(
        [&](JsonReader& value) { return with_context("[" + std::to_string(index++) + "]", element(value)); });
}

ValueReader text_into(std::string& out) {
    return [&out](JsonReader& value) -> Status {
        auto literal = value.skip_value();
        if (!literal) return Error{literal.error()};
        if (literal->empty() || literal->front() != '"') return Error{"not a string"};
        auto text = json_decode_string(*literal);
        if (!text) return Error{text.error()};
        out = std::move(*text);
        return ok();
    };
}

// A whole number from 0 to `max`, written without fraction or exponent.
ValueReader number_into(std::uint32_t& out, std::uint32_t max = std::numeric_limits<std::uint32_t>::max()) {
    return [&out, max](JsonReader& value) -> Status {
        auto literal = value.skip_value();
        if (!literal) return Error{literal.error()};
        const char* end = literal->data() + literal->size();
        const auto [stop, error] = std::from_chars(literal->data(), end, out);
        if (literal->empty() || error != std::errc{} || stop != end || out > max) {
            return Error{"not a whole number from 0 to " + std::to_string(max)};
        }
        return ok();
    };
}

ValueReader flag_into(bool& out) {
    return [&out](JsonReader& value) -> Status {
        auto literal = value.skip_value();
        if (!literal) return Error{literal.error()};
        if (*literal != "true" && *literal != "false") return Error{"not true or false"};
        out = *literal == "true";
        return ok();
    };
}

// A list of objects, each read into a new element of `out` by `fields`.
template <typename T, typename Fields>
ValueReader list_into(std::vector<T>& out, Fields fields) {
    return [&out, fields](JsonReader& value) {
        return read_list(value, [&out, &fields](JsonReader& element) {
            T& item = out.emplace_back();
            return fields(element, item);
        });
    };
}

struct Group {
    std::string pattern_key;
    std::string id_prefix;
    std::string name_prefix;
    std::uint32_t seed = 0;
};

// A mode's block of entries in each group, and the words it adds.
struct Block {
    bool inverted = false;
    std::string id_suffix;
    std::string name_suffix;
};

struct PaletteWords {
    std::uint32_t palette = 0;
    std::string id_word;
    std::string name_word;
};

struct Document {
    std::vector<std::string> pattern_keys;
    std::vector<std::string> palette_names;
    std::vector<Group> groups;
    std::vector<Block> blocks;
    std::vector<PaletteWords> palette_words;
};

Status read_pattern(JsonReader& reader, std::string& key) { return read_fields(reader, {{"key", text_into(key)}}); }

Status read_palette(JsonReader& reader, std::string& name) { return read_fields(reader, {{"name", text_into(name)}}); }

Status read_group(JsonReader& reader, Group& group) {
    return read_fields(reader, {{"pattern", text_into(group.pattern_key)},
                                {"idPrefix", text_into(group.id_prefix)},
                                {"namePrefix", text_into(group.name_prefix)},
                                {"seed", number_into(group.seed)}});
}

Status read_block(JsonReader& reader, Block& block) {
    return read_fields(reader, {{"inverted", flag_into(block.inverted)},
                                {"idSuffix", text_into(block.id_suffix)},
                                {"nameSuffix", text_into(block.name_suffix)}});
}

Status read_palette_words(JsonReader& reader, PaletteWords& words) {
    return read_fields(reader, {{"palette", number_into(words.palette)},
                                {"idWord", text_into(words.id_word)},
                                {"nameWord", text_into(words.name_word)}});
}

Status read_document(std::string_view json, Document& doc) {
    JsonReader reader(json);
    Status read = read_fields(reader, {{"patterns", list_into(doc.pattern_keys, read_pattern)},
                                       {"palettes", list_into(doc.palette_names, read_palette)},
                                       {"groups", list_into(doc.groups, read_group)},
                                       {"blocks", list_into(doc.blocks, read_block)},
                                       {"paletteWords", list_into(doc.palette_words, read_palette_words)}});
    if (read && !reader.at_end()) return malformed_json(reader.offset());
    return read;
}

}  // namespace

Result<Catalogue> Catalogue::read(std::string_view json) {
    Document doc;
    if (Status read = read_document(json, doc); !read) return Error{"catalogue.json: " + read.error()};

    Catalogue catalogue;
    for (const Group& group : doc.groups) {
        const auto key = std::find(doc.pattern_keys.begin(), doc.pattern_keys.end(), group.pattern_key);
        if (key == doc.pattern_keys.end()) return Error{"catalogue.json: no pattern " + group.pattern_key};
        const int pattern = static_cast<int>(key - doc.pattern_keys.begin());
        for (const Block& block : doc.blocks) {
            for (const PaletteWords& words : doc.palette_words) {
                if (words.palette >= doc.palette_names.size()) {
                    return Error{"catalogue.json: no palette " + std::to_string(words.palette)};
                }
                catalogue.entries_.push_back({group.id_prefix + "-" + words.id_word + block.id_suffix,
                                              group.name_prefix + " " + words.name_word + block.name_suffix,
                                              {pattern, static_cast<int>(words.palette), group.seed, block.inverted}});
            }
        }
    }
    catalogue.pattern_keys_ = std::move(doc.pattern_keys);
    catalogue.palette_names_ = std::move(doc.palette_names);
    return catalogue;
}

const CatalogueEntry* Catalogue::find(std::string_view id) const {
    const auto found = std::find_if(entries_.begin(), entries_.end(), [id](const auto& e) { return e.id == id; });
    return found == entries_.end() ? nullptr : &*found;
}

const Result<Catalogue>& embedded_catalogue() {
    static const Result<Catalogue> catalogue = []() -> Result<Catalogue> {
        auto text = AssetTable::embedded().read(kDocument);
        if (!text) return Error{text.error()};
        return Catalogue::read(*text);
    }();
    return catalogue;
}

}  // namespace kavio
