/* Preloaded in the sanitizer run: libraries stay mapped until the process ends, so
   LeakSanitizer can name the library a leak comes from (Mesa unloads its driver at exit). */
int dlclose(void* handle) {
  (void)handle;
  return 0;
}
