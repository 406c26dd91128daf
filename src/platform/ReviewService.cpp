/*
 * Keeps one process-wide service pointer, null until Install sets it, and never deletes it.
 */
#include "platform/ReviewService.h"

namespace gild {
namespace {
ReviewService* gService = nullptr;
} // namespace

ReviewService* ReviewService::Current() {
    return gService;
}

void ReviewService::Install(ReviewService* service) {
    gService = service;
}

} // namespace gild
