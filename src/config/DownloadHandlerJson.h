#pragma once
// The download sink of every configuration request: collects the body and hands it out as
// text. The transfer announces the length, delivers the pieces and completes; an empty piece
// stops the transfer.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/Http.h"

namespace VornikLib {

class DownloadHandlerJson {
public:
    void ReceiveContentLength(size_t length);
    // False (and the transfer should stop) for an empty piece.
    bool ReceiveData(std::string_view piece);
    void CompleteContent();

    // The collected text; empty before completion.
    const std::string& GetText() const { return text_; }
    // Raw bytes are not offered by a text sink: always nothing, with a logged error.
    std::optional<std::string> GetData() const;
    bool stopped() const { return stopped_; }

    // A finished transfer's body fed through a sink, as text.
    static std::string GetContent(const eng::HttpResponse& response);

private:
    std::optional<std::string> buffer_;
    std::string text_;
    bool stopped_ = false;
};

}  // namespace VornikLib
