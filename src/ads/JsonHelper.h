#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Reflect.h"

namespace mw {

// Arrays of records as documents of the form {"Items": [...]}.
class JsonHelper {
  public:
    // None when the text is not such a document or a record does not read.
    template <class T>
    static std::optional<std::vector<T>> FromJson(const std::string& text, std::string& error) {
        Json doc = Json::parse(text, nullptr, false);
        if (doc.is_discarded() || !doc.is_object()) {
            error = "not a JSON object";
            return std::nullopt;
        }
        if (!doc.contains("Items") || !doc["Items"].is_array()) {
            error = "no \"Items\" array";
            return std::nullopt;
        }
        std::vector<T> out;
        for (const Json& item : doc["Items"]) {
            if (!item.is_object()) {
                error = "an item is not an object";
                return std::nullopt;
            }
            try {
                out.push_back(item.get<T>());
            } catch (const Json::exception& e) {
                error = e.what();
                return std::nullopt;
            }
        }
        return out;
    }

    template <class T>
    static std::string ToJson(const std::vector<T>& items, bool prettyPrint = false) {
        Json doc = {{"Items", items}};
        return doc.dump(prettyPrint ? 4 : -1, ' ', false, Json::error_handler_t::replace);
    }
};

}  // namespace mw
