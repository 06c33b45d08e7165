/*
 * Turns JSON text into a tree, and values into short phrases for messages. ParseContentJson hands
 * a builder to the library's event parser, which calls it for each value, key and bracket; the
 * builder writes straight into the caller's output and keeps a stack of the containers still open.
 * A handler that returns false stops the parse, leaving either its own problem text or the
 * library's position and message, from which ParseContentJson makes the final message.
 */
#include "engine/assets/ContentJson.h"

#include <algorithm>
#include <vector>

namespace engine::detail {

namespace {

using nlohmann::json;

// Builds the document like the library's own parser, but refuses duplicate
// keys and over-deep nesting, and reports errors without exceptions.
class DocumentBuilder final : public nlohmann::json_sax<json> {
  public:
    // 256 nested containers are accepted and the 257th is refused. The message in Open spells the
    // number out, so both change together.
    static constexpr std::size_t kMaxDepth = 256;

    explicit DocumentBuilder(json& root) : root_(root) {}

    bool null() override { return Put(json(nullptr)); }
    bool boolean(bool value) override { return Put(json(value)); }
    bool number_integer(number_integer_t value) override { return Put(json(value)); }
    bool number_unsigned(number_unsigned_t value) override { return Put(json(value)); }
    bool number_float(number_float_t value, const string_t&) override { return Put(json(value)); }
    bool string(string_t& value) override { return Put(json(std::move(value))); }
    bool binary(binary_t&) override { return Fail("binary values are not JSON"); }

    bool start_object(std::size_t) override { return Open(json::object()); }
    bool start_array(std::size_t) override { return Open(json::array()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    // Keys arrive only inside an object, so the stack has a top here. The duplicate test must come
    // before operator[], which inserts a null entry; the slot points at that entry until Put or
    // Open fills it.
    bool key(string_t& key) override {
        Frame& top = stack_.back();
        if (top.container->contains(key)) {
            return Fail("duplicate key \"" + key + "\" in the object at " + PathOfTop());
        }
        top.slot = &(*top.container)[key];
        top.key = key;
        return true;
    }

    // Leaves problem_ empty, which is how ParseContentJson tells bad syntax from refused content.
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& ex) override {
        syntaxPosition_ = position;
        syntaxReason_ = ex.what();
        return false;
    }

    // Set when the text is not JSON: the library's reader position (one past
    // the offending character) and its message.
    std::size_t syntaxPosition_ = 0;
    std::string syntaxReason_;
    // Set when the text is JSON but not acceptable content.
    std::string problem_;

  private:
    struct Frame {
        json* container;
        json* slot = nullptr;  // objects: the value of the key just read
        std::string key;
    };

    bool Put(json&& value) {
        if (stack_.empty()) {
            root_ = std::move(value);
            return true;
        }
        Frame& top = stack_.back();
        if (top.container->is_array()) {
            top.container->push_back(std::move(value));
        } else {
            *top.slot = std::move(value);
        }
        return true;
    }

    bool Open(json&& container) {
        if (stack_.size() >= kMaxDepth) return Fail("values nested deeper than 256 levels");
        json* placed = nullptr;
        if (stack_.empty()) {
            root_ = std::move(container);
            placed = &root_;
        } else {
            Frame& top = stack_.back();
            if (top.container->is_array()) {
                top.container->push_back(std::move(container));
                placed = &top.container->back();
            } else {
                *top.slot = std::move(container);
                placed = top.slot;
            }
        }
        // An open container is always the last element of its parent, and
        // nothing is added to the parent until it closes, so `placed` stays
        // valid while it is on the stack.
        stack_.push_back(Frame{placed, nullptr, {}});
        return true;
    }

    bool Close() {
        // The finished container already sits in its parent, so only the frame goes.
        stack_.pop_back();
        return true;
    }

    bool Fail(std::string problem) {
        problem_ = std::move(problem);
        return false;
    }

    // The top container's place in the document, as "[0].fields.list[2]".
    std::string PathOfTop() const {
        std::string path;
        // Stops before the top frame, since each frame names the step to its child. For
        // [{"a":[0,{"k":1,"k":2}]}] the outer array gives [0], the object .a, and the inner array,
        // holding two elements by then, [1]: the path is [0].a[1].
        for (std::size_t i = 0; i + 1 < stack_.size(); ++i) {
            const Frame& frame = stack_[i];
            if (frame.container->is_array()) {
                path += "[" + std::to_string(frame.container->size() - 1) + "]";
            } else {
                path += (path.empty() ? "" : ".") + frame.key;
            }
        }
        return path.empty() ? "the top level" : path;
    }

    json& root_;
    std::vector<Frame> stack_;
};

// "[json.exception.parse_error.101] parse error at line 3, column 4: syntax
// error ..." -> "syntax error ..." (the position is reported separately).
std::string Reason(std::string what) {
    // Messages of other kinds, such as a number overflow, lose only this prefix.
    if (what.starts_with("[json.exception.")) {
        std::size_t end = what.find("] ");
        if (end != std::string::npos) what.erase(0, end + 2);
    }
    if (what.starts_with("parse error")) {
        std::size_t colon = what.find(": ");
        if (colon != std::string::npos) what.erase(0, colon + 2);
    }
    return what;
}

}  // namespace

bool ParseContentJson(std::string_view text, nlohmann::json& out, std::string& problem) {
    out = nullptr;
    DocumentBuilder builder(out);
    // The true refuses anything after the first value; the false refuses comments.
    const bool ok = json::sax_parse(text, &builder, json::input_format_t::json, true, false);
    if (ok && builder.problem_.empty()) return true;
    if (!builder.problem_.empty()) {
        problem = builder.problem_;
    } else {
        std::size_t at = builder.syntaxPosition_ > 0 ? builder.syntaxPosition_ - 1 : 0;
        at = std::min(at, text.size());
        // Starting at the byte before keeps an offending newline from being taken for the start of
        // its own line.
        const std::size_t lineStart = text.rfind('\n', at == 0 ? 0 : at - 1);
        const std::size_t line = 1 + std::count(text.begin(), text.begin() + at, '\n');
        const std::size_t column =
            lineStart == std::string_view::npos || at == 0 ? at + 1 : at - lineStart;
        problem = "malformed JSON at line " + std::to_string(line) + ", column " +
                  std::to_string(column) + ": " + Reason(builder.syntaxReason_);
    }
    // The builder fills the output as it goes, so a failed parse may have left part of the
    // document there.
    out = nullptr;
    return false;
}

std::string DescribeJson(const nlohmann::json& value) {
    switch (value.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float:
            return value.dump();
        case json::value_t::string: {
            std::string text = value.get<std::string>();
            if (text.size() > 60) {
                // A 61-byte string becomes 57 bytes plus three dots. The cut can split a
                // multi-byte UTF-8 character, on which a strict dump would throw; the replace
                // handler writes a substitute character instead.
                text.resize(57);
                text += "...";
                return "the string " +
                       json(text).dump(-1, ' ', false, json::error_handler_t::replace);
            }
            return "the string " + value.dump(-1, ' ', false, json::error_handler_t::replace);
        }
        case json::value_t::array:
        case json::value_t::object: {
            // Short ones in full ([1,2]); long ones by their kind only.
            std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
            // The limit counts the bytes of the dumped text, quotes and brackets included.
            if (text.size() <= 40) return text;
            return value.is_array() ? "an array of " + std::to_string(value.size()) + " items"
                                    : std::string("an object");
        }
        default:
            return "an unsupported value";
    }
}

}  // namespace engine::detail
