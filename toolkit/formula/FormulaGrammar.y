/* The formula grammar, with the precedence the parser's tables resolve. VzFormulaParserTables.cpp is
   generated from it: byacc -v FormulaGrammar.y, then the arrays yylhs, yylen, yydefred, yydgoto,
   yysindex, yyrindex, yygindex, yytable and yycheck of y.tab.c copied in that order. The rule numbers
   are those of CVzFormulaParser::Reduce; keep the order of the rules. */
%token REAL 257
%token INTEGER 258
%token STRING 259
%token NAME 260
%token GE 261
%token LE 262
%token NE 263
%right ' '
%left ':'
%right '='
%left NE
%left '&'
%left '<' '>' GE LE
%left '+' '-'
%left '*' '/'
%left '^' '%'
%nonassoc PREFIX
%%
formula : '=' expr
        ;
expr    : signed
        | expr '*' expr
        | expr '/' expr
        | expr '+' expr
        | expr '-' expr
        | expr '<' expr
        | expr '>' expr
        | expr GE expr
        | expr LE expr
        | expr NE expr
        | expr '&' expr
        | expr '^' expr
        | expr '=' expr
        | expr ' ' expr
        | expr ':' expr
        | expr ' '
        | ' ' expr
        | ' ' ' '
        | expr '%'
        | '%' expr %prec PREFIX
        ;
signed  : primary
        | '+' signed
        | '-' signed
        ;
literal : INTEGER
        | REAL
        | STRING
        ;
primary : NAME
        | literal
        | '(' expr ')'
        | NAME '(' ')'
        | NAME '(' args ')'
        ;
args    : expr
        | args ',' expr
        ;
%%
