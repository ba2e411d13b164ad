#pragma once

#include <memory>

#include "engine/image/ImageData.h"
#include "engine/net/HttpRequest.h"
#include "engine/time/BackgroundWork.h"

namespace engine {

// Decodes the body of a finished web request away from the frame loop: a large
// picture takes a second or more. The request is only read, by the worker and by
// the main thread alike, since nothing changes a request once it is done.
struct DecodeImageTask : BackgroundTask {
    explicit DecodeImageTask(std::shared_ptr<const HttpRequest> from) : source(std::move(from)) {}
    void run() override { image = decodeImage(source->body); }

    std::shared_ptr<const HttpRequest> source;  // a finished request
    ImageData image;                           // the picture, once done; invalid when the body is none
};

// Starts decoding a finished request's body on work and returns the task to wait for.
inline std::shared_ptr<DecodeImageTask> decodeInBackground(BackgroundWork& work,
                                                           std::shared_ptr<const HttpRequest> source) {
    auto task = std::make_shared<DecodeImageTask>(std::move(source));
    work.submit(task);
    return task;
}

}  // namespace engine
