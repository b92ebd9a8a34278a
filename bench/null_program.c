/* The cheapest process there is: the floor a whole run is measured against. */
int main(void) {
  return 0;
}
