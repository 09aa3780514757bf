/* A traceability library without envioXML. */
int outraRotina(void) { return 0; }
