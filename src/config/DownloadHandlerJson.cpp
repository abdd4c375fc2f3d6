/*
 * Collects a body in buffer_ and moves it to text_ on completion. GetContent makes the calls in
 * their order for a response that has already arrived whole.
 */
#include "config/DownloadHandlerJson.h"

#include "engine/core/Log.h"

namespace VornikLib {

void DownloadHandlerJson::ReceiveContentLength(size_t length) {
    eng::Log::info("DownloadHandlerJson :: ReceiveContentLength - length " +
                   std::to_string(length));
    // Replaces a buffer that is already there, so pieces received before the length are dropped.
    buffer_.emplace();
    buffer_->reserve(length);
}

bool DownloadHandlerJson::ReceiveData(std::string_view piece) {
    if (piece.empty()) {
        eng::Log::info("DownloadHandlerJson :: ReceiveData - received a null/empty buffer");
        stopped_ = true;
        return false;
    }
    eng::Log::info("DownloadHandlerJson :: ReceiveData - received " + std::to_string(piece.size()) +
                   " bytes");
    // Lets a piece arrive without an announced length.
    if (!buffer_) buffer_.emplace();
    buffer_->append(piece);
    return true;
}

void DownloadHandlerJson::CompleteContent() {
    eng::Log::info("DownloadHandlerJson :: CompleteContent - DOWNLOAD COMPLETE!");
    // The body is kept byte for byte; whether it is valid UTF-8 JSON is the reader's check.
    text_ = buffer_ ? std::move(*buffer_) : std::string();
    // With the buffer gone, completing again without new data leaves an empty text.
    buffer_.reset();
}

std::optional<std::string> DownloadHandlerJson::GetData() const {
    eng::Log::error("Raw data access is not supported for json object");
    return std::nullopt;
}

std::string DownloadHandlerJson::GetContent(const eng::HttpResponse& response) {
    DownloadHandlerJson sink;
    sink.ReceiveContentLength(response.body.size());
    // An empty body must skip ReceiveData, which would take it as a stop signal.
    if (!response.body.empty()) sink.ReceiveData(response.body);
    sink.CompleteContent();
    return sink.GetText();
}

}  // namespace VornikLib
