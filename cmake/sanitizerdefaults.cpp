// The sanitizers read these when a program starts; the environment (ASAN_OPTIONS, LSAN_OPTIONS,
// UBSAN_OPTIONS, TSAN_OPTIONS) still adds to them. Every sanitized build links all of them, and
// each sanitizer reads its own.

extern "C" {

const char* __asan_default_options()
{
    return "detect_leaks=1:strict_string_checks=1:check_initialization_order=1:detect_stack_use_after_return=0";
}

const char* __ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}

// The first race ends the program with a failure, so that the test that met it fails.
const char* __tsan_default_options()
{
    return "halt_on_error=1:second_deadlock_stack=1";
}

// Leaks of the libraries below Qt, kept for the life of the process by design: the font
// configuration, the session bus and GLib's type system. Qt's own libraries are not listed, so
// that a widget the window fails to delete is still reported.
const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n"
           "leak:libglib-2.0.so\n"
           "leak:libgobject-2.0.so\n"
           "leak:libX11.so\n"
           "leak:libxkbcommon.so\n";
}

}
