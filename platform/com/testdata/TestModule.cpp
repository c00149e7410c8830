// A library that carries resources and nothing else worth calling, for the resource readers'
// tests. Loading it is never needed to read them.
extern "C" __attribute__((visibility("default"))) int platformComTestModule() { return 1; }
