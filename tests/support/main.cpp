#include <gmock/gmock.h>

#include "core/log.h"
#include "core/ref.h"

namespace {

/// Fails every test during which a fault was logged. A test that expects one collects it with `Log::takeFaults`.
class FaultWatcher : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override {
        RefCounted::releasePending();
        for (const std::string& fault : Log::takeFaults()) ADD_FAILURE() << "logged fault: " << fault;
    }
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    Log::setLevel(Log::Level::warning);
    testing::UnitTest::GetInstance()->listeners().Append(std::make_unique<FaultWatcher>().release());
    return RUN_ALL_TESTS();
}
