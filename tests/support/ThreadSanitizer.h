// ThreadSanitizer.h — VKR2_UNDER_THREAD_SANITIZER is 1 in a ThreadSanitizer build, from GCC
// (which says so with a macro) or clang (which says so through __has_feature).
#pragma once

#if defined(__SANITIZE_THREAD__)
#define VKR2_UNDER_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define VKR2_UNDER_THREAD_SANITIZER 1
#endif
#endif
#ifndef VKR2_UNDER_THREAD_SANITIZER
#define VKR2_UNDER_THREAD_SANITIZER 0
#endif
