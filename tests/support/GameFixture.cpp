/*
 * Runs the whole game headless for a test, with its saved state in a temporary directory. SetUp
 * makes the directory and Open starts a runtime on it; Restart replaces the runtime but keeps the
 * directory, so a test can check what outlives a run. The input helpers queue pointer, key or text
 * events and then run fixed-step frames so that the game can react.
 */
#include "support/GameFixture.h"

#include "app/PlayCommands.h"
#include "engine/Presentation.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "support/EngineFixture.h"
#include "support/Frames.h"

#include <bit>
#include <sqlite3.h>

namespace gild::test {

void GameFixture::SetUp() {
    dataDir_ = MakeTempDir("gild-game");
    Open();
}

void GameFixture::Open() {
    RuntimeDef def;
    def.dataDir = dataDir_.string();
    def.seed = kSeed;
    def.headless = true;
    def.logToStderr = false;
    std::string error;
    int code = 0;
    runtime_ = GameRuntime::Open(def, error, code);
    // A failed start leaves Open here with a null runtime, so neither the log capture nor
    // BeforeOpen runs.
    ASSERT_TRUE(runtime_) << error;
    Log::StartCapture();
    BeforeOpen();
}

void GameFixture::TearDown() {
    runtime_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
}

void GameFixture::Restart() {
    // The old runtime must go first: the assignment in Open would otherwise build the new one
    // while the old still exists on the same directory.
    runtime_.reset();
    Open();
}

// Reads the database file directly instead of asking the running game. The result is empty when
// the file, table or key is missing, or when the kind is neither 1 nor 2.
std::optional<double> GameFixture::StoredOnDisk(const std::string& key) {
    const auto file = (dataDir_ / "prefs.sqlite3").string();
    sqlite3* db = nullptr;
    std::optional<double> value;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT kind, value FROM prefs WHERE key = ?1", -1, &st,
                               nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW) {
                const int kind = sqlite3_column_int(st, 0);
                const int64_t raw = sqlite3_column_int64(st, 1);
                if (kind == 1) {
                    value = static_cast<double>(raw);
                } else if (kind == 2) {
                    // Kind 2 keeps a float's bit pattern in the low 32 bits: raw 1065353216 is
                    // 0x3F800000, which reads as 1.0.
                    value = std::bit_cast<float>(static_cast<uint32_t>(raw));
                }
            }
        }
        // Finalizing comes before closing, because sqlite3_close refuses while a statement is
        // open. Both calls accept null.
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return value;
}

void GameFixture::LoadScene(const std::string& indexOrName) {
    const SceneDef* def = engine().registry().Resolve(indexOrName);
    ASSERT_NE(def, nullptr) << "no scene " << indexOrName;
    runtime_->StartScene(*def);
}

void GameFixture::RunFrames(int frames) {
    RunEngineFrames(engine(), frames, kFrame);
}

void GameFixture::RunFor(double seconds) {
    RunEngineFor(engine(), seconds, kFrame);
}

bool GameFixture::RunUntil(const std::function<bool()>& done, double timeoutSeconds) {
    return RunEngineUntil(engine(), done, timeoutSeconds, kFrame);
}

Node* GameFixture::At(const std::string& path) {
    Node* n = NodeAtPath(engine(), path);
    // Records a failure but still returns null, so callers check the result.
    EXPECT_NE(n, nullptr) << "no node at " << path;
    return n;
}

void GameFixture::Click(const std::string& path) {
    Node* n = At(path);
    if (!n) {
        return;
    }
    ASSERT_TRUE(n->activeInHierarchy()) << path << " is hidden";
    UiSystem& ui = runtime_->presentation().ui();
    // The click point comes from the node's laid-out rectangle, so the layout has to be current
    // first.
    ui.LayoutAll();
    const Vec2 p = CanvasCentreOf(n);
    Input& in = runtime_->presentation().input();
    in.QueuePointer(p, Input::PointerAction::Move);
    in.QueuePointer(p, Input::PointerAction::Down);
    in.QueuePointer(p, Input::PointerAction::Up);
    RunFrames(3);
}

void GameFixture::Drag(const std::string& path, Vec2 delta) {
    Node* n = At(path);
    if (!n) {
        return;
    }
    ASSERT_TRUE(n->activeInHierarchy()) << path << " is hidden";
    runtime_->presentation().ui().LayoutAll();
    constexpr int kSteps = 6;
    QueueDrag(runtime_->presentation().input(), CanvasCentreOf(n), delta, kSteps);
    RunFrames(kSteps + 3);
}

void GameFixture::Key(const std::string& name) {
    Input& in = runtime_->presentation().input();
    in.QueueKey(name, true);
    in.QueueKey(name, false);
    RunFrames(2);
}

void GameFixture::Type(const std::string& text) {
    runtime_->presentation().input().QueueText(text);
    RunFrames(1);
}

void GameFixture::Shot(const std::string& file) {
    runtime_->presentation().renderer().RequestScreenshot(file);
    RunFrames(1);
}

} // namespace gild::test
