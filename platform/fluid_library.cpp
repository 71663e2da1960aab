/*
 * Loads FluidSynth at run time with dlopen on the first call to OpenFluidLibrary and fills a
 * FluidLibrary table with every function the game uses, then silences the library's logging.
 * std::call_once makes the loading run once for all threads. The table is published through
 * `opened` only after every symbol has resolved, so callers get either a complete table or
 * nullptr. After success the handle is never closed, so the function pointers stay valid for the
 * life of the process.
 */
#include "platform/fluid_library.h"

#include <dlfcn.h>

#include <mutex>

namespace {

// Casts dlsym's void* to the exact function pointer type. The result is false when the symbol is
// absent.
template <typename Function>
bool Resolve(void* handle, const char* name, Function* function) {
    *function = reinterpret_cast<Function>(dlsym(handle, name));
    return *function != nullptr;
}

// This may be partly filled after a failed load, but callers only ever see it through `opened`.
FluidLibrary library;
const FluidLibrary* opened = nullptr;
std::once_flag openOnce;

void Open() {
    // The name the library is installed under, then the development link.
    void* handle = nullptr;
    // RTLD_NOW resolves the library's own dependencies at load, so a missing one fails here rather
    // than at a later call. RTLD_LOCAL keeps its symbols out of the global namespace.
    for (const char* name : {"libfluidsynth.so.3", "libfluidsynth.so"})
        if ((handle = dlopen(name, RTLD_NOW | RTLD_LOCAL)) != nullptr) break;
    if (!handle) return;
    // The && chain stops at the first missing symbol.
    bool ok = true;
    ok = ok && Resolve(handle, "new_fluid_settings", &library.new_fluid_settings);
    ok = ok && Resolve(handle, "delete_fluid_settings", &library.delete_fluid_settings);
    ok = ok && Resolve(handle, "fluid_settings_setint", &library.fluid_settings_setint);
    ok = ok && Resolve(handle, "fluid_settings_setnum", &library.fluid_settings_setnum);
    ok = ok && Resolve(handle, "fluid_settings_setstr", &library.fluid_settings_setstr);
    ok = ok && Resolve(handle, "new_fluid_synth", &library.new_fluid_synth);
    ok = ok && Resolve(handle, "delete_fluid_synth", &library.delete_fluid_synth);
    ok = ok && Resolve(handle, "fluid_synth_sfload", &library.fluid_synth_sfload);
    ok = ok && Resolve(handle, "fluid_synth_write_float", &library.fluid_synth_write_float);
    ok = ok && Resolve(handle, "fluid_synth_cc", &library.fluid_synth_cc);
    ok = ok && Resolve(handle, "fluid_synth_program_change", &library.fluid_synth_program_change);
    ok = ok && Resolve(handle, "fluid_synth_all_sounds_off", &library.fluid_synth_all_sounds_off);
    ok = ok && Resolve(handle, "fluid_synth_all_notes_off", &library.fluid_synth_all_notes_off);
    ok = ok && Resolve(handle, "fluid_synth_handle_midi_event", &library.fluid_synth_handle_midi_event);
    ok = ok && Resolve(handle, "new_fluid_player", &library.new_fluid_player);
    ok = ok && Resolve(handle, "delete_fluid_player", &library.delete_fluid_player);
    ok = ok && Resolve(handle, "fluid_player_add_mem", &library.fluid_player_add_mem);
    ok = ok && Resolve(handle, "fluid_player_set_loop", &library.fluid_player_set_loop);
    ok = ok && Resolve(handle, "fluid_player_set_playback_callback", &library.fluid_player_set_playback_callback);
    ok = ok && Resolve(handle, "fluid_player_play", &library.fluid_player_play);
    ok = ok && Resolve(handle, "fluid_player_stop", &library.fluid_player_stop);
    ok = ok && Resolve(handle, "fluid_player_get_status", &library.fluid_player_get_status);
    ok = ok && Resolve(handle, "fluid_player_get_total_ticks", &library.fluid_player_get_total_ticks);
    ok = ok && Resolve(handle, "fluid_player_get_current_tick", &library.fluid_player_get_current_tick);
    ok = ok && Resolve(handle, "fluid_set_log_function", &library.fluid_set_log_function);
    if (!ok) {
        dlclose(handle);
        return;
    }
    // Its messages would go to the terminal: the game reports nothing there.
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
        library.fluid_set_log_function(level, nullptr, nullptr);
    // This is set last, after the log functions are silenced, so no caller sees the table earlier.
    opened = &library;
}

}  // namespace

const FluidLibrary* OpenFluidLibrary() {
    // Concurrent first callers wait until Open finishes. A failed load is never retried, and later
    // calls keep returning nullptr.
    std::call_once(openOnce, Open);
    return opened;
}
