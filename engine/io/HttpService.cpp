/*
 * Forwards to the one Http held by ProcessInstance; pump() and waitReady() check exists() first,
 * so polling does not create a client.
 */
#include "engine/io/HttpService.h"

#include "engine/core/Instances.h"

namespace eng {

Http& HttpService::client() { return ProcessInstance<Http>::get(); }

bool HttpService::exists() { return ProcessInstance<Http>::exists(); }

int HttpService::pump() { return exists() ? client().pump() : 0; }

bool HttpService::waitReady(std::chrono::milliseconds timeout) {
    return exists() && client().waitReady(timeout);
}

}  // namespace eng
