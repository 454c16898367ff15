/* Preloaded into the sanitizer test run: libraries are never unloaded, so
   that a leak report can still name the library (Mesa's drivers, loaded and
   unloaded with each GL context) and the suppressions can match it. */
int dlclose(void* handle) {
  (void)handle;
  return 0;
}
