// The content author's tool. (Filled in with the content loaders.)
int main() { return 0; }
