-- Order register dialogs: the cancellation reasons (1 is the system's automatic cancellation, never
-- offered to the user).
INSERT INTO TORVA_VEN.MOTIVO_CANCELAMENTO (SEQUENCIAL_MOTIVO_CANCELAMENTO, DESCRICAO) VALUES
    (1, 'Cancelamento automático por prazo'),
    (2, 'Desistência do cliente'),
    (3, 'Preço não aprovado'),
    (4, 'Produto sem estoque');
