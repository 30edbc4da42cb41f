/*
 * Drives the update's stages from one list of running operations. `Start` adds an operation to it,
 * and `UpdateAll` steps each in turn, then removes those that have ended and raises their
 * `completed`. Both steps go through `Run`, where an `Error` ends the operation as failed.
 */
#include "resources/update/operation.h"

#include <algorithm>
#include <vector>

#include "engine/world/log.h"
#include "resources/update/versions.h"

namespace qv {
namespace {

std::vector<Ref<Operation>> gProcessing;

}  // namespace

void Operation::UpdateAll() {
    // By index, because a step or a handler may start further operations.
    for (std::size_t i = 0; i < gProcessing.size() && !IsFrameBusy();) {
        const Ref<Operation> operation = gProcessing[i];
        operation->Update();
        if (operation->IsDone()) {
            // The next operation slides into index `i`, which therefore stays: when A of A, B, C
            // ends, B is at 0. The local reference keeps A alive for its handlers.
            std::erase(gProcessing, operation);
            operation->Complete();
        } else {
            ++i;
        }
    }
}

bool Operation::IsDone() const {
    return mStatus == OperationStatus::Success || mStatus == OperationStatus::Failed;
}

void Operation::Start() {
    if (mStatus != OperationStatus::Idle) return;
    mStatus = OperationStatus::Processing;
    // Listed before its first step, so an operation that ends in `OnStart` still has `completed`
    // raised by the pump.
    gProcessing.emplace_back(this);
    Run(&Operation::OnStart);
}

void Operation::Update() {
    if (mStatus == OperationStatus::Processing) Run(&Operation::OnUpdate);
}

void Operation::Finish(std::string error) {
    mError = std::move(error);
    mStatus = mError.empty() ? OperationStatus::Success : OperationStatus::Failed;
    mProgress = 1;
}

void Operation::SetProgress(std::int64_t done, std::int64_t total) {
    if (total > 0) mProgress = std::clamp(static_cast<float>(done) / static_cast<float>(total), 0.0f, 1.0f);
}

void Operation::Run(void (Operation::*step)()) {
    if (Versions::DownloadDataPath.empty() || Versions::CacheDownloadPath.empty()) {
        return Finish("The resource folders are not set.");
    }
    try {
        (this->*step)();
    } catch (const Error& failure) {
        Finish(failure.Message());
    }
}

void Operation::Complete() {
    // Copied and cleared first, so a handler that subscribes again does not join this round.
    const auto handlers = completed;
    completed.Clear();
    engine::RaiseLogged(handlers, Ref<Operation>(this));
}

}  // namespace qv
