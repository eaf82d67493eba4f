#include "core/json.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "core/strings.h"

namespace {

constexpr std::size_t kDeepestNesting = 200;
constexpr const char* kDateKey = "$date";

/// Builds a `Value` straight from the parser's events.
class Builder : public nlohmann::json_sax<nlohmann::json> {
public:
    Value result;

    bool null() override { return put(nullptr); }
    bool boolean(bool flag) override { return put(flag); }
    bool number_integer(number_integer_t number) override { return put(number); }
    bool number_unsigned(number_unsigned_t number) override { return put(number); }
    bool number_float(number_float_t number, const string_t&) override { return put(number); }
    bool string(string_t& text) override { return put(text); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return open(Value::object()); }
    bool start_array(std::size_t) override { return open(Value::array()); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }

    bool key(string_t& name) override {
        mOpen.back().key = name;
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& error) override {
        throw Json::Error(error.what());
    }

private:
    struct Level {
        Value container;
        std::string key;
    };

    bool put(Value value) {
        if (mOpen.empty()) {
            result = std::move(value);
        } else if (const Level& level = mOpen.back(); level.container.isArray()) {
            level.container.push(std::move(value));
        } else {
            level.container.set(level.key, std::move(value));
        }
        return true;
    }

    bool open(Value container) {
        if (mOpen.size() == kDeepestNesting) throw Json::Error("nested too deeply");
        mOpen.push_back({std::move(container)});
        return true;
    }

    bool close() {
        const Value done = std::move(mOpen.back().container);
        mOpen.pop_back();
        const bool isDate = done.size() == 1 && done[kDateKey].isNumber();
        return put(isDate ? Value::date(done[kDateKey].number()) : done);
    }

    std::vector<Level> mOpen;
};

void writeText(std::string& out, std::string_view text) {
    out += nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void write(std::string& out, const Value& value) {
    switch (value.kind()) {
        case Value::Kind::absent:
        case Value::Kind::null: out += "null"; break;
        case Value::Kind::boolean: out += value.text(); break;
        case Value::Kind::number: out += std::isfinite(value.number()) ? value.text() : "null"; break;
        case Value::Kind::text:
        case Value::Kind::bytes: writeText(out, value.view()); break;
        case Value::Kind::date: write(out, Value::object({{kDateKey, value.number()}})); break;
        case Value::Kind::array:
            out += '[';
            for (const Value& element : value.elements()) {
                if (out.back() != '[') out += ',';
                write(out, element);
            }
            out += ']';
            break;
        case Value::Kind::object:
            out += '{';
            for (const auto& [name, member] : value.members()) {
                if (member.isAbsent()) continue;
                if (out.back() != '{') out += ',';
                writeText(out, name);
                out += ':';
                write(out, member);
            }
            out += '}';
            break;
    }
}

}  // namespace

Value Json::parse(std::string_view text) {
    Builder builder;
    nlohmann::json::sax_parse(text, &builder, nlohmann::json::input_format_t::json, /*strict=*/true,
                              /*ignore_comments=*/true);
    return builder.result;
}

Value Json::tryParse(std::string_view text) {
    try {
        return parse(text);
    } catch (const Error&) {
        return {};
    }
}

std::string Json::stringify(const Value& value) {
    std::string out;
    write(out, value);
    return out;
}
